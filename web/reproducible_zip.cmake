# After CPack has made the web zip (CPACK_POST_BUILD_SCRIPTS): rewrites it
# with the one zip writer (cmake/reproducible_zip.py), so that the same
# sources always give the same bytes, at the time SOURCE_DATE_EPOCH names
# (the tree's, which cpack is given: cmake/source_date_epoch.cmake).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CPACK_NEWTON_PYTHON} ${CPACK_NEWTON_REPRODUCIBLE_ZIP} ${package}
                            $ENV{SOURCE_DATE_EPOCH}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
