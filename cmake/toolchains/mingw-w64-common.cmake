# What the two Windows toolchains share; each sets NEWTON_MINGW_TRIPLET
# before including this file.
#
# The -posix variants of Debian's mingw-w64 compilers: the default win32
# thread model has no std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${NEWTON_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NEWTON_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NEWTON_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NEWTON_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable carries its own C++ runtime, so that it imports only
# Windows' own DLLs and runs from wherever it is copied.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
