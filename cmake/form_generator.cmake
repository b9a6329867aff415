# newton_generate_form(SOURCE HEADER FORM FUNCTION): compiles the Designer
# file FORM into SOURCE, a C++ source defining newton::FormDescription
# FUNCTION(), and HEADER, which declares it and the form's controls as named
# members, with the build machine's form_generator (tools/form_generator).
# A form the windows cannot carry stops the build with FORM:LINE and why.
function(newton_generate_form source header form function)
  cmake_path(GET source PARENT_PATH source_folder)
  cmake_path(GET header PARENT_PATH header_folder)
  add_custom_command(OUTPUT ${source} ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${source_folder} ${header_folder}
    COMMAND ${NEWTON_FORM_GENERATOR_COMMAND} ${form} ${source} ${header} ${function}
    DEPENDS ${form} ${NEWTON_FORM_GENERATOR_DEPENDS}
    COMMENT "Compiling the form ${form}"
    VERBATIM)
endfunction()
