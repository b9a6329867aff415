# newton_host_tool(NAME SOURCE... [LIBRARIES LIBRARY...]): a program run during
# the build, linked with the build machine's libraries LIBRARY (-lLIBRARY).
# SOURCEs are relative to the calling folder unless absolute. When the build
# is for another system the tool is compiled for this one, with the host's
# own compiler; the variable NAME_COMMAND names the tool to run and
# NAME_DEPENDS what a custom command running it depends on.
find_program(NEWTON_HOST_CXX NAMES c++ g++ clang++)
function(newton_host_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 host "" "" "LIBRARIES")
  set(sources "")
  foreach(source IN LISTS host_UNPARSED_ARGUMENTS)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()
  list(TRANSFORM host_LIBRARIES PREPEND -l OUTPUT_VARIABLE link_flags)
  if(CMAKE_CROSSCOMPILING)
    if(NOT NEWTON_HOST_CXX)
      message(FATAL_ERROR "building ${name} needs a C++ compiler for this machine")
    endif()
    set(tool ${CMAKE_CURRENT_BINARY_DIR}/host/${name})
    add_custom_command(OUTPUT ${tool}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
      COMMAND ${NEWTON_HOST_CXX} -std=c++20 -O1 -Wall -Wextra -I${PROJECT_SOURCE_DIR}
              -o ${tool} ${sources} ${link_flags}
      DEPENDS ${sources}
      COMMENT "Building ${name} for the build machine"
      VERBATIM)
    add_custom_target(${name} DEPENDS ${tool})
    set(${name}_COMMAND ${tool} PARENT_SCOPE)
    set(${name}_DEPENDS ${tool} ${name} PARENT_SCOPE)
  else()
    add_executable(${name} ${sources})
    # A tool runs a few times a build, on small inputs: compiled for a short
    # compile, as the host compiler compiles it for a cross build.
    target_compile_options(${name} PRIVATE -O1 -g0)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${host_LIBRARIES})
    set(${name}_COMMAND $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(${name}_DEPENDS ${name} PARENT_SCOPE)
  endif()
endfunction()
