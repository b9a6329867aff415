# After CPack has made the web zip (CPACK_POST_BUILD_SCRIPTS): rewrites it
# so that one commit always gives the same bytes (web/reproducible_zip.py),
# with the time SOURCE_DATE_EPOCH names, else the commit's.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CPACK_NEWTON_PYTHON} ${CPACK_NEWTON_REPRODUCIBLE_ZIP} ${package}
                            ${CPACK_NEWTON_SOURCE_DATE_EPOCH}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
