# sysproof_library(NAME DIR... DEPS ...): a library of every .cpp directly in the
# given folders; header-only while a layer has no .cpp yet. New files are picked up
# at build time, so adding a source never means editing a shared list.
function(sysproof_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# sysproof_game(PROGRAM PROFILE type TAG tag WINDOW_EXAMPLE file): one game of the tree,
# built as its own program. Everything in the build that exists once per game (the
# programs, the engine's instances, the window pictures, the Windows tests) walks
# SYSPROOF_GAMES, so that a game is named here once. TAG is how the examples' file
# names spell the game; WINDOW_EXAMPLE the example the window tests read.
macro(sysproof_game program)
  cmake_parse_arguments(SYSPROOF_GAME_ARG "" "PROFILE;TAG;WINDOW_EXAMPLE" "" ${ARGN})
  list(APPEND SYSPROOF_GAMES ${program})
  set(SYSPROOF_GAME_${program}_PROFILE ${SYSPROOF_GAME_ARG_PROFILE})
  set(SYSPROOF_GAME_${program}_TAG ${SYSPROOF_GAME_ARG_TAG})
  set(SYSPROOF_GAME_${program}_WINDOW_EXAMPLE ${SYSPROOF_GAME_ARG_WINDOW_EXAMPLE})
endmacro()
