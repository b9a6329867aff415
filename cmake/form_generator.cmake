# newton_generate_form(OUTPUT FORM FUNCTION): compiles the Designer file FORM
# into OUTPUT, a C++ source defining newton::FormDescription FUNCTION(), with
# the build machine's form_generator (tools/form_generator).
function(newton_generate_form output form function)
  add_custom_command(OUTPUT ${output}
    COMMAND ${NEWTON_FORM_GENERATOR_COMMAND} ${form} ${output} ${function}
    DEPENDS ${form} ${NEWTON_FORM_GENERATOR_DEPENDS}
    COMMENT "Compiling the form ${form}"
    VERBATIM)
endfunction()
