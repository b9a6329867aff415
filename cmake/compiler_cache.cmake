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
  if(NEWTON_PRECOMPILED_HEADERS)
    # ccache caches a source compiled with a precompiled header only when
    # told that the header's own __TIME__ and #defines need not be in its
    # key (cmake/precompiled_headers.cmake: the headers are GoogleTest's and
    # Qt's) and that a header made just now, the precompiled one, may be used.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${NEWTON_CCACHE_PROGRAM})
  else()
    set(CMAKE_CXX_COMPILER_LAUNCHER ${NEWTON_CCACHE_PROGRAM})
  endif()
endif()
