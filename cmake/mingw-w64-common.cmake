# Cross-compiling for Windows with Debian's mingw-w64; the toolchain file of each
# architecture sets SYSPROOF_MINGW_PROCESSOR and includes this. The posix thread model
# gives std::thread; linking everything statically lets each .exe run on its own,
# without the compiler's DLLs next to it (also under Wine).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${SYSPROOF_MINGW_PROCESSOR})

set(SYSPROOF_MINGW_TRIPLE ${SYSPROOF_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${SYSPROOF_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SYSPROOF_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SYSPROOF_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SYSPROOF_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
