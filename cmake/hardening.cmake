# The protections a Debian package's build flags give a program
# (dpkg-buildflags with hardening=+all), for every Linux build of newton:
# the native and the arm64 trees, scripts/run's and the package's. They come
# from here, so no build depends on flags the user must remember to set.
#
#   - PIE, so that the program loads at a random address;
#   - the stack protector on every function with a local array or address
#     taken, and stack clash protection for large frames;
#   - control-flow protection: Intel CET's branch targets and shadow stack on
#     x86-64, pointer authentication and branch targets on arm64;
#   - _FORTIFY_SOURCE=2 in optimised builds (it needs the optimiser), which
#     checks the C library's string and memory calls where sizes are known;
#   - full RELRO: the relocations resolved at start-up and then made read-only.
#
# A sanitizer build (and the fuzz build, which is one) keeps its own checks:
# the sanitizers intercept the very calls _FORTIFY_SOURCE replaces with its
# checked variants, so fortification is left out there; the rest stays.

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR EMSCRIPTEN)
  return()
endif()

# Position-independent executables: every object compiled for one (-fPIE,
# which a static library linked into them needs too; there are no shared
# libraries here, which would need -fPIC and its slower calls), and every
# executable linked as one.
add_compile_options(-fPIE)
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  add_compile_options(-fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  add_compile_options(-mbranch-protection=standard)
endif()
if(NOT NEWTON_SANITIZE)
  add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
