# Builds that give the same bytes from the same sources wherever they are
# built: the source and build trees' paths are mapped to fixed names in
# everything the compiler records (debug information, __FILE__), so that
# neither the programs nor the GNU build id, which hashes the debug
# information, depends on the folder a build ran in. The build's time is not
# recorded either: the packages take theirs from SOURCE_DATE_EPOCH, which
# scripts/release sets to the last commit's.
#
# GCC tries the maps last to first: the build tree, which may lie in the
# source tree, is mapped before the source tree is.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT EMSCRIPTEN)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
endif()
