# Debian's ccache in front of the compiler, when it is installed: a tree
# built again (the test command's stages run after run, a developer's
# rebuilds) takes its unchanged objects from the cache. Its key is the
# preprocessed source and every flag, so a hit gives the object the compiler
# would. Off with -DNEWTON_CCACHE=OFF, or for one run with CCACHE_DISABLE=1;
# a launcher the user chose is kept. Emscripten's compiler driver is a
# script that ccache does not know, so the web build compiles directly.
find_program(NEWTON_CCACHE_PROGRAM ccache)
if(NEWTON_CCACHE_PROGRAM)
  set(newton_ccache_default ON)
else()
  set(newton_ccache_default OFF)
endif()
option(NEWTON_CCACHE "Compile through ccache" ${newton_ccache_default})
if(NEWTON_CCACHE AND NEWTON_CCACHE_PROGRAM AND NOT EMSCRIPTEN AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${NEWTON_CCACHE_PROGRAM})
endif()
