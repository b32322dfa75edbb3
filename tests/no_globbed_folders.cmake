# Fails when the build re-checks globbed folders: a file(GLOB ... CONFIGURE_DEPENDS)
# makes every build, even one with nothing to do, list folders and print
# "Re-checking globbed directories...". The sources are listed instead.
#   cmake -DBUILD_DIR=... -P no_globbed_folders.cmake
file(STRINGS ${BUILD_DIR}/build.ninja rechecks REGEX "verify_globs|VerifyGlobs")
if(rechecks)
  list(JOIN rechecks "\n  " rechecks)
  message(FATAL_ERROR "the build re-checks globbed folders (a CONFIGURE_DEPENDS glob):\n  ${rechecks}")
endif()
