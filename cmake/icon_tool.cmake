# newton_draw_icon(OUTPUT ico) and newton_draw_icon(OUTPUT png SIZE): the
# program's icon, from its drawing resources/mainicon.xpm, as the Windows
# icon file OUTPUT or as a SIZE x SIZE PNG, by the build machine's icon_tool
# (tools/icon_tool).
function(newton_draw_icon output kind)
  set(drawing ${PROJECT_SOURCE_DIR}/resources/mainicon.xpm)
  cmake_path(GET output PARENT_PATH folder)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${NEWTON_ICON_TOOL_COMMAND} ${drawing} ${kind} ${ARGN} ${output}
    DEPENDS ${drawing} ${NEWTON_ICON_TOOL_DEPENDS}
    COMMENT "Drawing the icon ${output}"
    VERBATIM)
endfunction()
