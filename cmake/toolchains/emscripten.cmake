# WebAssembly with Debian's emscripten (3.1.6): the web page and the core and
# shell suites, which run under Node.
#
# Emscripten's own platform file names the processor x86, for projects that
# test it; here it is wasm32, and the build's extended type is the software
# one (the preset says so as well, explicitly).
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32 CACHE STRING "The processor emscripten reports")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Errors are C++ exceptions: without exception support a throw aborts the
# module. WebAssembly's own exceptions are smaller and faster than
# emscripten's JavaScript ones; Node 20 and every current browser run them.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")

# emscripten's default emulator setting passes Node an option Node 20
# rejects: the test programs run under the plain node.
find_program(NEWTON_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NEWTON_NODE} CACHE FILEPATH "Runs the test programs" FORCE)

# emscripten's linker runs a JavaScript optimizer that needs the acorn
# parser, which Debian installs (node-acorn) where Node looks only when told.
set(NEWTON_NODE_PATH /usr/share/nodejs CACHE PATH "Where Node finds acorn")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${NEWTON_NODE_PATH})
