# Windows, 32-bit, with mingw-w64.
set(SYSPROOF_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Doubles in SSE registers, as on every 64-bit build: x87 registers would carry extra
# precision through the work estimate and could change a rounded figure. long double
# stays the x87 extended type.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Every program of this build, the tests' too, may use the whole 4 GB address space under
# 64-bit Windows: the 6/60 game's store alone reserves 1.2 GB.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--large-address-aware")
