# Precompiled headers for the tests: GoogleTest's header and Qt's are most of
# what a test source costs to compile (Qt Test with the widgets: 236,000
# lines preprocessed), and each test program would parse them again. With this
# on, one program of each kind compiles them once and the others take its
# precompiled form (newton_reuse_precompiled_headers). GCC only: the fuzz
# build (clang) has no tests, and emscripten's compiler driver builds the web
# tests directly. The programs that ship are compiled as before, without.
#
# A precompiled header is included ahead of each source, so a test that
# forgot one of its includes would still compile here; clang-tidy
# (scripts/run-tidy) checks every source without them, so such a source is
# still caught.
#
# Native builds only: with GCC 12's cross compilers (mingw-w64, aarch64) the
# same test source raises -Warray-bounds inside libstdc++'s string code when
# GoogleTest's header comes precompiled (tests/core/environment_test.cpp for
# i686-w64-mingw32 at -O3: two errors with it, none without;
# tests/numerics/oracle/decimal_conversion_oracle_test.cpp for aarch64 at
# RelWithDebInfo's -O2 likewise).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN AND NOT CMAKE_CROSSCOMPILING)
  option(NEWTON_PRECOMPILED_HEADERS "Compile the tests with precompiled GoogleTest and Qt headers"
         ON)
else()
  # Not an option here: a tree configured before this rule may hold ON.
  set(NEWTON_PRECOMPILED_HEADERS OFF)
endif()

# newton_precompile_headers(TARGET HEADER...): TARGET compiles the HEADERs
# once, before its sources, and includes them ahead of each.
function(newton_precompile_headers target)
  if(NEWTON_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# newton_reuse_precompiled_headers(TARGET FROM): TARGET's sources include the
# headers FROM precompiled, which TARGET's compile options must match.
function(newton_reuse_precompiled_headers target from)
  if(NEWTON_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
