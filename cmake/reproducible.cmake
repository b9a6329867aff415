# Builds that give the same bytes from the same sources wherever they are
# built: the source and build trees' paths are mapped to fixed names in
# everything the compiler records (debug information, __FILE__), so that
# neither the programs nor the GNU build id, which hashes the debug
# information, depends on the folder a build ran in. This is the one map of
# every build, Linux and Windows alike. The build's time is not recorded
# either: the packages take theirs from SOURCE_DATE_EPOCH
# (cmake/source_date_epoch.cmake). The archives are written by one zip
# writer, NEWTON_REPRODUCIBLE_ZIP (cmake/reproducible_zip.py). CPack's .deb
# takes its folders' and members' permissions from the umask it runs under:
# the packages are made under umask 022, as dpkg-buildpackage makes them.
#
# GCC tries the maps last to first: the build tree, which may lie in the
# source tree, is mapped before the source tree is.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT EMSCRIPTEN)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
endif()

set(NEWTON_REPRODUCIBLE_ZIP ${PROJECT_SOURCE_DIR}/cmake/reproducible_zip.py)
