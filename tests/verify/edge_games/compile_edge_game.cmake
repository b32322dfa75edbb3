# Compiles one game of edge_game.cpp on its own and holds the outcome: GAME 0 must
# compile cleanly; every other must fail with exactly one error, the message of the
# engine's check of what it supports.
#   cmake -DCOMPILER=... -DSOURCE_DIR=... -DGAME=n -P compile_edge_game.cmake
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -I${SOURCE_DIR} -DGAME=${GAME}
          ${CMAKE_CURRENT_LIST_DIR}/edge_game.cpp
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
string(REGEX MATCHALL "error:" errors "${output}")
list(LENGTH errors errorCount)
set(message "the fast engine supports games of 3 to 7 numbers from a pool of at most 90")
if(GAME EQUAL 0)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the largest supported game does not compile:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "game ${GAME} compiled, but the engine must refuse it")
elseif(NOT errorCount EQUAL 1 OR NOT output MATCHES "${message}")
  message(FATAL_ERROR "game ${GAME}: ${errorCount} errors instead of the one plain message:\n${output}")
endif()
