# Windows, 64-bit, with mingw-w64.
set(SYSPROOF_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
