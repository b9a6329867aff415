# Reads CHANGELOG.md, the record of every release, newest first, under
# headings "## VERSION - YYYY-MM-DD". The newest must be PROJECT_VERSION, the
# one version number of the project: the build stops otherwise, so that no
# package of a version goes out without its entry. Sets
#
#   NEWTON_RELEASE_DATE         the newest release's date, YYYY-MM-DD
#   NEWTON_APPSTREAM_RELEASES   the <release/> elements of the metainfo
#   NEWTON_DEBIAN_CHANGELOG     the same entries in Debian's changelog format,
#                               the package's changelog.gz
#
# Debian's format wants an RFC 5322 time for each entry: a release is dated
# midnight UTC of its day.

set(newton_changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${newton_changelog})
file(READ ${newton_changelog} newton_changelog_text)
# Line by line as a CMake list: its separator, and the brackets within which
# a list does not split, are kept out of the way.
string(REPLACE ";" "@newton_semicolon@" newton_changelog_text "${newton_changelog_text}")
string(REPLACE "[" "@newton_open@" newton_changelog_text "${newton_changelog_text}")
string(REPLACE "]" "@newton_close@" newton_changelog_text "${newton_changelog_text}")
string(REPLACE "\n" ";" newton_changelog_lines "${newton_changelog_text}")

set(NEWTON_RELEASE_DATE "")
set(NEWTON_APPSTREAM_RELEASES "")
set(NEWTON_DEBIAN_CHANGELOG "")
set(newton_maintainer "The newton developers <newton@example.org>")
set(newton_entry_version "")

# Closes the entry being read: Debian's trailer line with its date.
macro(newton_close_changelog_entry)
  if(newton_entry_version)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${newton_entry_date}")
    set(newton_year ${CMAKE_MATCH_1})
    math(EXPR newton_month "${CMAKE_MATCH_2}")
    math(EXPR newton_day "${CMAKE_MATCH_3}")
    # The day of the week by Zeller's congruence (0 = Saturday).
    set(newton_y ${newton_year})
    set(newton_m ${newton_month})
    if(newton_m LESS 3)
      math(EXPR newton_m "${newton_m} + 12")
      math(EXPR newton_y "${newton_y} - 1")
    endif()
    math(EXPR newton_weekday "(${newton_day} + (13 * (${newton_m} + 1)) / 5 + ${newton_y} % 100
                              + (${newton_y} % 100) / 4 + (${newton_y} / 100) / 4
                              + 5 * (${newton_y} / 100)) % 7")
    list(GET newton_weekdays ${newton_weekday} newton_weekday_name)
    math(EXPR newton_month_index "${newton_month} - 1")
    list(GET newton_months ${newton_month_index} newton_month_name)
    if(newton_day LESS 10)
      set(newton_day "0${newton_day}")
    endif()
    string(APPEND NEWTON_DEBIAN_CHANGELOG
           "\n -- ${newton_maintainer}  ${newton_weekday_name}, ${newton_day} "
           "${newton_month_name} ${newton_year} 00:00:00 +0000\n")
    set(newton_entry_version "")
  endif()
endmacro()
set(newton_weekdays Sat Sun Mon Tue Wed Thu Fri)
set(newton_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

foreach(line IN LISTS newton_changelog_lines)
  if(line MATCHES "^## ")
    newton_close_changelog_entry()
    if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9])$")
      message(FATAL_ERROR "CHANGELOG.md: a release's heading is \"## VERSION - YYYY-MM-DD\", not \"${line}\"")
    endif()
    set(newton_entry_version ${CMAKE_MATCH_1})
    set(newton_entry_date ${CMAKE_MATCH_2})
    if(NOT NEWTON_RELEASE_DATE)
      if(NOT newton_entry_version VERSION_EQUAL PROJECT_VERSION)
        message(FATAL_ERROR "CHANGELOG.md's newest release is ${newton_entry_version}, but the "
                            "project's version is ${PROJECT_VERSION}: add its entry")
      endif()
      set(NEWTON_RELEASE_DATE ${newton_entry_date})
    endif()
    if(NEWTON_DEBIAN_CHANGELOG)
      string(APPEND NEWTON_DEBIAN_CHANGELOG "\n")
    endif()
    string(APPEND NEWTON_DEBIAN_CHANGELOG "newton (${newton_entry_version}) unstable; urgency=medium\n\n")
    string(APPEND NEWTON_APPSTREAM_RELEASES
           "    <release version=\"${newton_entry_version}\" date=\"${newton_entry_date}\"/>\n")
  elseif(newton_entry_version AND line MATCHES "^- (.*)$")
    string(APPEND NEWTON_DEBIAN_CHANGELOG "  * ${CMAKE_MATCH_1}\n")
  elseif(newton_entry_version AND line MATCHES "^  (.*)$")
    string(APPEND NEWTON_DEBIAN_CHANGELOG "    ${CMAKE_MATCH_1}\n")
  elseif(newton_entry_version AND NOT line STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md: under ${newton_entry_version}, a line that is neither an item "
                        "(\"- \") nor its continuation (two spaces): \"${line}\"")
  endif()
endforeach()
newton_close_changelog_entry()
if(NOT NEWTON_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no release: add \"## ${PROJECT_VERSION} - YYYY-MM-DD\"")
endif()
string(REPLACE "@newton_semicolon@" ";" NEWTON_DEBIAN_CHANGELOG "${NEWTON_DEBIAN_CHANGELOG}")
string(REPLACE "@newton_open@" "[" NEWTON_DEBIAN_CHANGELOG "${NEWTON_DEBIAN_CHANGELOG}")
string(REPLACE "@newton_close@" "]" NEWTON_DEBIAN_CHANGELOG "${NEWTON_DEBIAN_CHANGELOG}")
string(STRIP "${NEWTON_APPSTREAM_RELEASES}" NEWTON_APPSTREAM_RELEASES)
