# The Linux build with tests and the build of the programs alone compile the same
# sources with the same flags; with SYSPROOF_COMPILER_CACHE (both presets turn it on)
# they share their objects through ccache, so whichever builds second compiles almost
# nothing. The cache lives in build/ccache, beside the builds: nothing is written to
# the home folder, and `make clean` empties it. The paths of a compile are made relative
# to the tree (CCACHE_BASEDIR), so that the two build folders, at the same depth, hash
# alike; ccache hands the compiler those relative paths, and ninja reads the relative
# depfiles against the build folder. Without ccache installed the build goes on
# uncached.
option(SYSPROOF_COMPILER_CACHE "Share compiled objects between this tree's builds (ccache)" OFF)
if(SYSPROOF_COMPILER_CACHE)
  find_program(SYSPROOF_CCACHE ccache)
  find_program(SYSPROOF_ENV env)
  if(SYSPROOF_CCACHE AND SYSPROOF_ENV)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${SYSPROOF_ENV} CCACHE_DIR=${PROJECT_SOURCE_DIR}/build/ccache
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_MAXSIZE=2G ${SYSPROOF_CCACHE})
  else()
    message(STATUS "ccache not found: the builds of this tree compile without sharing")
  endif()
endif()
