# After CPack has made the web zip (CPACK_POST_BUILD_SCRIPTS): rewrites it
# so that one commit always gives the same bytes (web/reproducible_zip.py),
# with the time SOURCE_DATE_EPOCH names, else that of the commit the source
# is at when the package is made, else 1980-01-01, the first a zip can hold.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date $ENV{SOURCE_DATE_EPOCH})
else()
  set(source_date 315532800)
  if(CPACK_NEWTON_GIT)
    execute_process(COMMAND ${CPACK_NEWTON_GIT} -C ${CPACK_NEWTON_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_result ERROR_QUIET)
    if(git_result EQUAL 0 AND commit_date MATCHES "^[0-9]+$")
      set(source_date ${commit_date})
    endif()
  endif()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CPACK_NEWTON_PYTHON} ${CPACK_NEWTON_REPRODUCIBLE_ZIP} ${package}
                            ${source_date}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
