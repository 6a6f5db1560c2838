# Run by CPack on the staged files, before it packs them. Strips each program as Debian's
# dh_strip does and keeps its debug information, compressed, under CPACK_DATEWELL_DEBUG_ROOT in
# usr/lib/debug/.build-id/XX/YYYY.debug, where gdb and debuginfod look for it by the program's
# build id; packaging/make-deb packs that into the debug symbols package.
file(REMOVE_RECURSE "${CPACK_DATEWELL_DEBUG_ROOT}")
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT programs)
    message(FATAL_ERROR "SplitDebugInfo: no program staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
find_program(objcopy NAMES objcopy REQUIRED)
find_program(readelf NAMES readelf REQUIRED)
find_program(strip NAMES strip REQUIRED)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${readelf} -n ${program}
        OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "SplitDebugInfo: ${program} has no build id to find its debug information by")
    endif()
    set(debug_file "${CPACK_DATEWELL_DEBUG_ROOT}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
    get_filename_component(debug_dir "${debug_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${debug_dir}")
    execute_process(COMMAND ${objcopy} --only-keep-debug --compress-debug-sections ${program} ${debug_file}
        COMMAND_ERROR_IS_FATAL ANY)
    file(CHMOD "${debug_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    # The compiler's version notes (.comment) are of no use at run time.
    execute_process(COMMAND ${strip} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${objcopy} --add-gnu-debuglink=${debug_file} ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
