# 64-bit x86 Windows. Its long double is the same x87 extended format as on
# 32-bit x86, and 64-bit Wine runs its programs on machines whose kernel
# cannot run 32-bit code, so the Windows tests run on this build.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(NEWTON_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
