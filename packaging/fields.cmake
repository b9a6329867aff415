# What each labelled field of the window holds, written once in fields.txt
# and put into the user's papers by the build: the Windows README.txt and
# the manual page. fields.txt holds one entry a field, in the window's order,
# entries apart by an empty line: a first line "LABEL|MEANING" (the label as
# the window shows it, then its English meaning), then the field's
# paragraph.
#
#   newton_field_texts(PLAIN ROFF)
# sets PLAIN to the entries as plain text lines (each label with its meaning,
# then its paragraph indented by two spaces, wrapped at 76 columns, an
# empty line between entries) and ROFF
# to them as manual page source (a tagged paragraph each).
set(NEWTON_FIELDS_TEXT ${CMAKE_CURRENT_LIST_DIR}/fields.txt)

function(newton_field_texts plain_var roff_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NEWTON_FIELDS_TEXT})
  file(READ ${NEWTON_FIELDS_TEXT} text)
  string(REPLACE "\r" "" text "${text}")
  # Semicolons would split CMake's lists: kept aside as a character that no
  # text holds.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  # One list item an entry, then the head line and the paragraph apart.
  string(REGEX REPLACE "\n\n+" ";" entries "${text}")
  set(plain "")
  set(roff "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([^|\n]+)\\|([^\n]+)\n(.+[^\n])\n*$")
      message(FATAL_ERROR "${NEWTON_FIELDS_TEXT}: an entry is not \"LABEL|MEANING\" and a paragraph: ${entry}")
    endif()
    set(label ${CMAKE_MATCH_1})
    set(meaning ${CMAKE_MATCH_2})
    string(REGEX REPLACE "[ \n]+" " " paragraph "${CMAKE_MATCH_3}")
    # Plain text: the words of the paragraph in lines of at most 76
    # characters (CMake counts UTF-8 characters), a space between them.
    if(NOT plain STREQUAL "")
      string(APPEND plain "\n")
    endif()
    string(APPEND plain "\"${label}\" (${meaning}):\n")
    string(REPLACE " " ";" words "${paragraph}")
    set(line "")
    foreach(word IN LISTS words)
      string(LENGTH "${line} ${word}" length)
      if(line STREQUAL "")
        set(line "  ${word}")
      elseif(length GREATER 76)
        string(APPEND plain "${line}\n")
        set(line "  ${word}")
      else()
        string(APPEND line " ${word}")
      endif()
    endforeach()
    string(APPEND plain "${line}\n")
    # roff: backslashes and minus signs escaped, the label in bold.
    string(REPLACE "\\" "\\e" paragraph "${paragraph}")
    string(REPLACE "-" "\\-" paragraph "${paragraph}")
    string(APPEND roff ".TP\n.B \"${label}\"\n(${meaning}) ${paragraph}\n")
  endforeach()
  string(REPLACE "${semicolon}" ";" plain "${plain}")
  string(REPLACE "${semicolon}" ";" roff "${roff}")
  string(REGEX REPLACE "\n$" "" plain "${plain}")
  string(REGEX REPLACE "\n$" "" roff "${roff}")
  set(${plain_var} "${plain}" PARENT_SCOPE)
  set(${roff_var} "${roff}" PARENT_SCOPE)
endfunction()
