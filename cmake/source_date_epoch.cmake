# The one time every package of this tree carries (file times in the
# archives, the installers' dates, the signatures' times), so that the same
# sources give the same bytes wherever and whenever they are built. Sets
# NEWTON_SOURCE_DATE_EPOCH, in seconds since 1970, to the first of
#
#   SOURCE_DATE_EPOCH in the environment, as reproducible builds set it;
#   -DNEWTON_SOURCE_DATE_EPOCH=..., as a build within this build is given it;
#   the last commit's time, when the sources are a git checkout of their own;
#   the time the source archive records in its file source-date-epoch, the
#     time of the commit it was made from (scripts/release writes it);
#   midnight UTC of the newest release's date in CHANGELOG.md;
#
# and NEWTON_SOURCE_DATE_EPOCH_FILE to a file holding it, which changes only
# with the time, for rules that depend on it. CPack runs with SOURCE_DATE_EPOCH
# set to it (CPACK_PROJECT_CONFIG_FILE), so that its archives take it too.
# A new commit configures the tree again. Needs cmake/changelog.cmake first.

set(newton_epoch_source "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(newton_epoch $ENV{SOURCE_DATE_EPOCH})
  set(newton_epoch_source "SOURCE_DATE_EPOCH")
elseif(DEFINED CACHE{NEWTON_SOURCE_DATE_EPOCH})
  set(newton_epoch $CACHE{NEWTON_SOURCE_DATE_EPOCH})
  set(newton_epoch_source "NEWTON_SOURCE_DATE_EPOCH")
endif()

if(NOT newton_epoch_source)
  find_program(NEWTON_GIT git)
  # Only a checkout whose top is these sources: an unpacked source archive
  # inside another project's clone is not that project's commit.
  if(NEWTON_GIT)
    execute_process(COMMAND ${NEWTON_GIT} rev-parse --show-toplevel --absolute-git-dir
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE newton_git_dirs OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE newton_git_status ERROR_QUIET)
    if(newton_git_status EQUAL 0)
      string(REPLACE "\n" ";" newton_git_dirs "${newton_git_dirs}")
      list(GET newton_git_dirs 0 newton_git_top)
      list(GET newton_git_dirs 1 newton_git_dir)
      file(REAL_PATH ${newton_git_top} newton_git_top)
      file(REAL_PATH ${PROJECT_SOURCE_DIR} newton_source_top)
      if(newton_git_top STREQUAL newton_source_top)
        execute_process(COMMAND ${NEWTON_GIT} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE newton_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE newton_git_status ERROR_QUIET)
        if(newton_git_status EQUAL 0 AND newton_epoch MATCHES "^[0-9]+$")
          set(newton_epoch_source "the last commit")
          # A commit moves HEAD, whose log then grows.
          if(EXISTS ${newton_git_dir}/logs/HEAD)
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                         ${newton_git_dir}/logs/HEAD)
          endif()
        endif()
      endif()
    endif()
  endif()
endif()

if(NOT newton_epoch_source AND EXISTS ${PROJECT_SOURCE_DIR}/source-date-epoch)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/source-date-epoch)
  file(STRINGS ${PROJECT_SOURCE_DIR}/source-date-epoch newton_epoch LIMIT_COUNT 1)
  set(newton_epoch_source "source-date-epoch")
endif()

if(NOT newton_epoch_source)
  # Days from 1970-01-01 to the release's date in the proleptic Gregorian
  # calendar (the year taken to start in March, so that the leap day ends it).
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${NEWTON_RELEASE_DATE}")
  math(EXPR newton_y "${CMAKE_MATCH_1}")
  math(EXPR newton_m "${CMAKE_MATCH_2}")
  math(EXPR newton_d "${CMAKE_MATCH_3}")
  if(newton_m LESS_EQUAL 2)
    math(EXPR newton_y "${newton_y} - 1")
    math(EXPR newton_m "${newton_m} + 9")
  else()
    math(EXPR newton_m "${newton_m} - 3")
  endif()
  math(EXPR newton_era "${newton_y} / 400")
  math(EXPR newton_yoe "${newton_y} - ${newton_era} * 400")
  math(EXPR newton_doy "(153 * ${newton_m} + 2) / 5 + ${newton_d} - 1")
  math(EXPR newton_doe "${newton_yoe} * 365 + ${newton_yoe} / 4 - ${newton_yoe} / 100 + ${newton_doy}")
  math(EXPR newton_epoch "(${newton_era} * 146097 + ${newton_doe} - 719468) * 86400")
  set(newton_epoch_source "CHANGELOG.md's ${NEWTON_RELEASE_DATE}")
endif()

if(NOT newton_epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "The packages' time from ${newton_epoch_source} is not a number of "
                      "seconds since 1970: \"${newton_epoch}\"")
endif()
set(NEWTON_SOURCE_DATE_EPOCH ${newton_epoch})
message(STATUS "The packages' time: ${NEWTON_SOURCE_DATE_EPOCH}, from ${newton_epoch_source}")

set(NEWTON_SOURCE_DATE_EPOCH_FILE ${PROJECT_BINARY_DIR}/source_date_epoch.txt)
file(CONFIGURE OUTPUT ${NEWTON_SOURCE_DATE_EPOCH_FILE} CONTENT "${NEWTON_SOURCE_DATE_EPOCH}\n")
# Read by cpack before it packages: its archives' times (CMake's own archive
# writer takes SOURCE_DATE_EPOCH from the environment).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_source_date_epoch.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
     CONTENT "set(ENV{SOURCE_DATE_EPOCH} ${NEWTON_SOURCE_DATE_EPOCH})\n")
