# 32-bit x86 Windows, the platform newton ships for.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(NEWTON_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
