# What a form the windows cannot be built from does to the build, as
# form_generator and the compiler meet it:
#
#   cmake -DCASE=edit|rename -DGENERATOR=form_generator -DFORM=main_window.ui
#         -DWORK=folder [-DCXX=c++ -DSOURCE=ui/main_window.cpp
#         -DINCLUDES=dir|dir...] -P build_stops.cmake
#
# edit: a Designer edit the windows would not carry (Button1's autoDefault
# set) stops form_generator with the file, the line and why. rename: with
# Edit1 renamed the form still compiles, but a window's class that names
# Edit1 does not: SOURCE, which the build compiles against the header of
# the form as it is, fails against the one generated from the renamed form,
# its first error about Edit1. Each prints what the build says.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shell_common)
file(READ ${FORM} form)

function(generate form_file)
  execute_process(
    COMMAND ${GENERATOR} ${form_file} ${WORK}/main_window_form.cpp
            ${WORK}/shell_common/main_window_form.h MainWindowForm
    RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  set(generated ${result} PARENT_SCOPE)
  set(generator_error "${error}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "edit")
  # Button1's first flag is its autoDefault.
  string(FIND "${form}" "name=\"Button1\"" button)
  string(SUBSTRING "${form}" 0 ${button} before)
  string(SUBSTRING "${form}" ${button} -1 after)
  string(FIND "${after}" "<bool>false</bool>" flag)
  if(button EQUAL -1 OR flag EQUAL -1)
    message(FATAL_ERROR "the form has no Button1 with an autoDefault")
  endif()
  string(SUBSTRING "${after}" 0 ${flag} head)
  math(EXPR rest "${flag} + 18")
  string(SUBSTRING "${after}" ${rest} -1 tail)
  file(WRITE ${WORK}/main_window.ui "${before}${head}<bool>true</bool>${tail}")
  generate(${WORK}/main_window.ui)
  message(STATUS "form_generator says: ${generator_error}")
  if(generated EQUAL 0)
    message(FATAL_ERROR "form_generator compiled a form with a default button")
  endif()
  if(NOT generator_error MATCHES
     "^[^\n]*main_window\\.ui:[0-9]+: Button1's autoDefault is true, but Enter presses no button")
    message(FATAL_ERROR "form_generator did not say where and why")
  endif()
elseif(CASE STREQUAL "rename")
  string(REPLACE "Edit1" "Edit9" renamed "${form}")
  file(WRITE ${WORK}/main_window.ui "${renamed}")
  generate(${WORK}/main_window.ui)
  if(NOT generated EQUAL 0)
    message(FATAL_ERROR "the renamed form does not compile: ${generator_error}")
  endif()
  string(REPLACE "|" ";" includes "${INCLUDES}")
  list(TRANSFORM includes PREPEND -I)
  function(compile header_folder)
    execute_process(
      COMMAND ${CXX} -std=c++20 -fPIC -fsyntax-only -I${header_folder} ${includes} ${SOURCE}
      RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
    set(compiled ${result} PARENT_SCOPE)
    set(compiler_error "${error}" PARENT_SCOPE)
  endfunction()
  compile(${WORK})
  string(REGEX MATCH "[^\n]*error:[^\n]*" first_error "${compiler_error}")
  message(STATUS "the compiler says: ${first_error}")
  if(compiled EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiles though the form has no Edit1")
  endif()
  if(NOT first_error MATCHES "error: .*Edit1")
    message(FATAL_ERROR "the compiler's first error is not about Edit1")
  endif()
else()
  message(FATAL_ERROR "CASE is edit or rename, not '${CASE}'")
endif()
