# A build to ship is compiled as Debian compiles its own packages: with the flags that
# dpkg-buildflags gives for full hardening (stack protector, _FORTIFY_SOURCE, format checks,
# RELRO and BIND_NOW; PIE is the compiler's default) and with debug information, which the
# package keeps apart from the stripped program. Below, fortification is raised a level, and on
# Debian 12 the two features its dpkg predates are added. They replace CMake's -O3 for the
# Release type; flags given with -DCMAKE_CXX_FLAGS come after them.
find_program(DATEWELL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DATEWELL_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "A release build takes Debian's build flags from dpkg-buildflags: install dpkg-dev")
endif()

# Run from the source folder, as Debian runs it from the package's, so that -ffile-prefix-map
# writes the paths in the program relative to it, wherever the tree is.
function(datewell_dpkg_buildflags output)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DATEWELL_DPKG_BUILDFLAGS} ${ARGN}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${output} "${value}" PARENT_SCOPE)
endfunction()

datewell_dpkg_buildflags(debian_cppflags --get CPPFLAGS)
datewell_dpkg_buildflags(debian_cxxflags --get CXXFLAGS)
datewell_dpkg_buildflags(debian_ldflags --get LDFLAGS)
datewell_dpkg_buildflags(debian_hardening --query-features hardening)

# _FORTIFY_SOURCE=2 checks a libc call only where the compiler knows the buffer's size when it
# compiles; in this program it knows none, so level 2 checks nothing. Level 3 (GCC 12 and later,
# on both releases) also checks buffers whose size is known only at run time, which turns the
# program's memcpy and memset calls into checked ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    string(REPLACE "-D_FORTIFY_SOURCE=2" "-D_FORTIFY_SOURCE=3" debian_cppflags "${debian_cppflags}")
endif()

# Debian 12's dpkg predates two hardening features that Debian 13's gives with +all: guard
# pages against stack clashes, and branch protection (CET on x86, BTI and PAC on arm64). Where
# dpkg does not know them they are added as Debian 13 spells them, so both builds are alike.
if(NOT debian_hardening MATCHES "Feature: stackclash")
    string(APPEND debian_cxxflags " -fstack-clash-protection")
endif()
if(NOT debian_hardening MATCHES "Feature: branch")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|i[3-6]86)$")
        string(APPEND debian_cxxflags " -fcf-protection")
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        string(APPEND debian_cxxflags " -mbranch-protection=standard")
    endif()
endif()

set(CMAKE_CXX_FLAGS "${debian_cppflags} ${debian_cxxflags} ${CMAKE_CXX_FLAGS}")
# dpkg-buildflags chooses the optimisation (-O2); the Release type only keeps assertions out.
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${debian_ldflags} ${CMAKE_${kind}_LINKER_FLAGS}")
endforeach()
message(STATUS "Debian's build flags: ${CMAKE_CXX_FLAGS}; linker: ${debian_ldflags}")
