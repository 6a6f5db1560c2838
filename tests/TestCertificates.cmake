# datewell_test_certificates(DIR TARGET): TARGET makes the certificates for the in-process test
# servers in DIR with scripts/make-certs, and makes them again when the script changes or when one
# of them ends within a week: a build folder kept for a month must not fail every TLS test.
set(DATEWELL_MAKE_CERTS ${CMAKE_CURRENT_LIST_DIR}/../scripts/make-certs)
cmake_path(NORMAL_PATH DATEWELL_MAKE_CERTS)
function(datewell_test_certificates dir target)
    set(files ${dir}/localhost-sec1.key ${dir}/rsa-localhost-pkcs1.key)
    foreach(name ca localhost other-host rogue-ca rogue-localhost rsa-localhost cn-only san-elsewhere san-suffix
            wildcard)
        list(APPEND files ${dir}/${name}.pem ${dir}/${name}.key)
    endforeach()
    # Checked at every build; the stamp is touched only when a certificate ends soon, and only
    # then is the set made again.
    set(stamp ${dir}.renewal)
    add_custom_target(${target}_renewal
        COMMAND bash ${DATEWELL_MAKE_CERTS} --renewal-stamp ${dir} ${stamp}
        BYPRODUCTS ${stamp}
        VERBATIM)
    add_custom_command(
        OUTPUT ${files}
        COMMAND bash ${DATEWELL_MAKE_CERTS} ${dir}
        DEPENDS ${DATEWELL_MAKE_CERTS} ${stamp}
        COMMENT "Generating test certificates"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${files})
    add_dependencies(${target} ${target}_renewal)
endfunction()
