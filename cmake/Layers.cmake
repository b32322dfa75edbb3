# Every build checks its includes against the layers (scripts/check-includes, where
# the layers are listed): it runs each source of compile_commands.json, and each
# project header they open, through the compiler's preprocessor and fails the build on
# an include that points against them, however the include is written. Run again when
# a file it read changes (its depfile) or the build's sources do.
# A source that a build leaves out on purpose (a test only some builds run) is declared
# with set_property(GLOBAL APPEND PROPERTY SYSPROOF_SOURCES_NOT_BUILT <path>), so that
# the check does not ask for a target to build it.
# A build of sources that the linux preset's build checks already, for the same platform,
# leaves it out: the programs alone (preset linux-release, a subset of them) and the
# builds of other game lists (scripts/check-game-lists, the same sources, other games).
option(SYSPROOF_CHECK_LAYERS "Check every include against the layers as the build runs" ON)
if(SYSPROOF_CHECK_LAYERS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(not_built GLOBAL PROPERTY SYSPROOF_SOURCES_NOT_BUILT)
  list(JOIN not_built "\n" not_built)
  file(WRITE ${CMAKE_BINARY_DIR}/layers-not-built.txt "${not_built}\n")
  set(SYSPROOF_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/../scripts/check-includes)
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND Python3::Interpreter ${SYSPROOF_INCLUDE_CHECK} ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
            --stamp ${stamp} --depfile ${CMAKE_BINARY_DIR}/layers.d
            --not-built ${CMAKE_BINARY_DIR}/layers-not-built.txt
    DEPENDS ${SYSPROOF_INCLUDE_CHECK} ${CMAKE_BINARY_DIR}/compile_commands.json
            ${CMAKE_BINARY_DIR}/layers-not-built.txt
    DEPFILE ${CMAKE_BINARY_DIR}/layers.d
    COMMENT "Checking the includes against the layers"
    VERBATIM)
  add_custom_target(layers ALL DEPENDS ${stamp})
endif()
