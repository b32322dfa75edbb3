# The built-in games, read from games.ini (its head says what each field means).
#
# Sets SYSPROOF_GAMES, the programs in the list's order, and for each PROGRAM:
#   SYSPROOF_GAME_<PROGRAM>_<FIELD>   each field of its section, upper-cased, lists split
#                                     on blanks (example_lines -> _EXAMPLE_LINES)
#   ..._TAG 7of39, _PROFILE Lotto7of39, _WORDS "7 of 39", _PASSES 7;6;5
#   ..._EXAMPLES          every example file of the game, examples/ relative
#   ..._EXAMPLE_FILES     the same as full paths; SYSPROOF_EXAMPLE_FILES those of every game
#   ..._PACKAGED_EXAMPLE  the full wheel, which the packages' documents name
#   ..._WINDOW_EXAMPLE    the covering wheel the window tests open
# and, from the section [other-game-wheels], the bundled wheels of games no built-in
# program serves, for sysproof-any, in the list's order:
#   SYSPROOF_OTHER_GAME_WHEEL_GAMES     each wheel's game, 6/49
#   SYSPROOF_OTHER_GAME_EXAMPLES        each wheel's file, examples/ relative
#   SYSPROOF_OTHER_GAME_EXAMPLE_FILES   the same as full paths
# and writes the list out for C++: generated/core/game_list.h (the profiles),
# generated/core/game_preset_list.h (the presets of [game-presets] with prize tiers),
# generated/verify/fast_engine_cost_list.h (the engine's costs per game and those of the
# run-time games' engines per pick size) and
# generated/tests/support/game_programs.h (each program and its window example) and
# generated/bench/bench_games.h (each game's benchmark workloads).

# A build outside CMake (scripts/run-fuzz) writes the same headers with
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -P cmake/Games.cmake
# Another list than the tree's games.ini is SYSPROOF_GAME_LIST, a path:
# scripts/check-game-lists builds the programs from lists of one game and of three.
if(CMAKE_SCRIPT_MODE_FILE)
  set(PROJECT_SOURCE_DIR ${SOURCE_DIR})
  set(PROJECT_BINARY_DIR ${BINARY_DIR})
  if(NOT SYSPROOF_GAME_LIST)
    set(SYSPROOF_GAME_LIST ${PROJECT_SOURCE_DIR}/games.ini)
  endif()
else()
  set(SYSPROOF_GAME_LIST ${PROJECT_SOURCE_DIR}/games.ini
      CACHE FILEPATH "The list of built-in games the build makes a program of each")
endif()
set(SYSPROOF_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${SYSPROOF_GAME_LIST} ${PROJECT_SOURCE_DIR}/core/game_profile.h.in
               ${PROJECT_SOURCE_DIR}/verify/fast_engine_cost.h.in)
endif()

set(SYSPROOF_GAMES)
# The sections that are no game: the rates and costs of the engines compiled for the
# run-time games, the wheels of other games, and the games the page offers in its list.
set(SYSPROOF_RUN_TIME_ENGINES run-time-engines)
set(other_wheels_section other-game-wheels)
set(game_presets_section game-presets)
set(SYSPROOF_EXAMPLE_FILES)
set(game_preset_prizes)
set(section)
file(STRINGS ${SYSPROOF_GAME_LIST} game_list_lines)
foreach(line IN LISTS game_list_lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  elseif(line MATCHES "^\\[([A-Za-z0-9_-]+)\\]$")
    set(section ${CMAKE_MATCH_1})
    if(NOT section STREQUAL SYSPROOF_RUN_TIME_ENGINES AND NOT section STREQUAL other_wheels_section
       AND NOT section STREQUAL game_presets_section)
      list(APPEND SYSPROOF_GAMES ${section})
    endif()
  elseif(section AND line MATCHES "^([a-z0-9_]+)[ \t]*=[ \t]*(.*)$")
    string(TOUPPER ${CMAKE_MATCH_1} field)
    string(REGEX REPLACE "[ \t]+" ";" value "${CMAKE_MATCH_2}")
    set(SYSPROOF_GAME_${section}_${field} "${value}")
    if(section STREQUAL game_presets_section AND field MATCHES "^PRIZES_")
      list(APPEND game_preset_prizes ${field})
    endif()
  else()
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: cannot read the line \"${line}\"")
  endif()
endforeach()

# What the list leaves to be worked out.
foreach(game IN LISTS SYSPROOF_GAMES)
  set(prefix SYSPROOF_GAME_${game})
  foreach(field PICK POOL EXAMPLE_LINES ESTIMATE_RATES FAST_ENGINE_COSTS FULL_WHEEL
                COVERING_WHEELS WINDOW_WHEEL)
    if(NOT DEFINED ${prefix}_${field})
      string(TOLOWER ${field} name)
      message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: the game ${game} has no ${name}")
    endif()
  endforeach()
  set(pick ${${prefix}_PICK})
  set(tag ${pick}of${${prefix}_POOL})
  set(${prefix}_TAG ${tag})
  set(${prefix}_PROFILE Lotto${tag})
  set(${prefix}_WORDS "${pick} of ${${prefix}_POOL}")
  math(EXPR pass1 "${pick} - 1")
  math(EXPR pass2 "${pick} - 2")
  set(${prefix}_PASSES ${pick} ${pass1} ${pass2})
  set(${prefix}_PACKAGED_EXAMPLE wheel-${tag}-${${prefix}_FULL_WHEEL}numbers.txt)
  set(${prefix}_WINDOW_EXAMPLE wheel-${tag}-${${prefix}_WINDOW_WHEEL}.txt)
  set(${prefix}_EXAMPLES example-${tag}.txt ${${prefix}_PACKAGED_EXAMPLE})
  foreach(wheel IN LISTS ${prefix}_COVERING_WHEELS)
    list(APPEND ${prefix}_EXAMPLES wheel-${tag}-${wheel}.txt)
  endforeach()
  list(TRANSFORM ${prefix}_EXAMPLES PREPEND ${PROJECT_SOURCE_DIR}/examples/
       OUTPUT_VARIABLE ${prefix}_EXAMPLE_FILES)
  list(APPEND SYSPROOF_EXAMPLE_FILES ${${prefix}_EXAMPLE_FILES})
endforeach()

# The wheels of other games: KofN-CnumbersFifD, :spread after it for numbers spread
# over the pool (that only scripts/make-examples needs to know).
set(SYSPROOF_OTHER_GAME_WHEEL_GAMES)
set(SYSPROOF_OTHER_GAME_EXAMPLES)
set(other_wheels ${SYSPROOF_GAME_${other_wheels_section}_WHEELS})
if(NOT other_wheels)
  message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: [${other_wheels_section}] has no wheels")
endif()
foreach(wheel IN LISTS other_wheels)
  if(NOT wheel MATCHES "^([0-9]+)of([0-9]+)-([0-9]+numbers-[0-9]+if[0-9]+)(:spread)?$")
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: [${other_wheels_section}]: a wheel is "
                        "KofN-CnumbersFifD, or that and :spread, not ${wheel}")
  endif()
  list(APPEND SYSPROOF_OTHER_GAME_WHEEL_GAMES ${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
  list(APPEND SYSPROOF_OTHER_GAME_EXAMPLES
       wheel-${CMAKE_MATCH_1}of${CMAKE_MATCH_2}-${CMAKE_MATCH_3}.txt)
endforeach()
list(TRANSFORM SYSPROOF_OTHER_GAME_EXAMPLES PREPEND ${PROJECT_SOURCE_DIR}/examples/
     OUTPUT_VARIABLE SYSPROOF_OTHER_GAME_EXAMPLE_FILES)

# The presets with prize tiers: prizes_KofN_B (K/N+B) or prizes_KofN_BofM (K/N+B/M), each
# the game's tiers best first as --prizes takes them.
set(game_preset_rows)
foreach(field IN LISTS game_preset_prizes)
  string(TOLOWER ${field} key)
  if(NOT key MATCHES "^prizes_([0-9]+)of([0-9]+)_([0-9]+)(of([0-9]+))?$")
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: [${game_presets_section}]: a game with prizes "
                        "is prizes_KofN_B or prizes_KofN_BofM, not ${key}")
  endif()
  set(spelling "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}+${CMAKE_MATCH_3}")
  if(CMAKE_MATCH_5)
    string(APPEND spelling "/${CMAKE_MATCH_5}")
  endif()
  set(tiers "${SYSPROOF_GAME_${game_presets_section}_${field}}")
  list(LENGTH tiers items)
  if(NOT items EQUAL 1 OR NOT tiers MATCHES "^[0-9+*,]+$")
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: [${game_presets_section}]: the prizes of "
                        "${spelling} are tiers apart by commas, not \"${tiers}\"")
  endif()
  string(APPEND game_preset_rows "    {\"${spelling}\", \"${tiers}\"},\n")
endforeach()

# sysproof_write_generated(PATH CONTENT): writes a generated file only when its content
# changes, so that reconfiguring rebuilds nothing that did not change.
function(sysproof_write_generated path content)
  file(WRITE ${path}.new "${content}")
  configure_file(${path}.new ${path} COPYONLY)
  file(REMOVE ${path}.new)
endfunction()

# sysproof_estimate_rates(OUT RATES WHAT): the literal engine's three rates, one per pass,
# as C++ numbers of type double.
function(sysproof_estimate_rates out rates what)
  list(LENGTH rates count)
  if(NOT count EQUAL 3 OR NOT rates MATCHES "^[0-9]+;[0-9]+;[0-9]+$")
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: ${what} needs three whole numbers, the "
                        "subsets per second of each pass, not \"${rates}\"")
  endif()
  list(TRANSFORM rates APPEND ".0")
  list(JOIN rates ", " rates)
  set(${out} "${rates}" PARENT_SCOPE)
endfunction()

# sysproof_pass_costs(OUT COSTS PASSES WHAT): "a b c, d e f, g h i" as C++, one brace of
# three costs per pass, PASSES passes.
function(sysproof_pass_costs out costs passes what)
  list(JOIN costs " " braces)
  set(braces "{${braces}}")
  string(REPLACE ", " "}, {" braces "${braces}")
  string(REPLACE " " ", " braces "${braces}")
  string(REPLACE ",, " ", " braces "${braces}")
  set(one_pass "{[^{},]+, [^{},]+, [^{},]+}")
  set(pattern "${one_pass}")
  foreach(pass RANGE 2 ${passes})
    string(APPEND pattern ", ${one_pass}")
  endforeach()
  if(NOT braces MATCHES "^${pattern}$")
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: ${what} needs three costs for each of "
                        "${passes} passes, the passes apart by commas")
  endif()
  set(${out} "${braces}" PARENT_SCOPE)
endfunction()

set(profiles)
set(costs)
set(profile_names)
set(programs)
set(bench_games)
foreach(game IN LISTS SYSPROOF_GAMES)
  set(prefix SYSPROOF_GAME_${game})
  set(GAME_PROGRAM ${game})
  set(GAME_PROFILE ${${prefix}_PROFILE})
  set(GAME_PICK ${${prefix}_PICK})
  set(GAME_POOL ${${prefix}_POOL})
  math(EXPR GAME_FIELDS "${GAME_PICK} + 1")
  list(GET ${prefix}_PASSES 0 GAME_PASS0)
  list(GET ${prefix}_PASSES 1 GAME_PASS1)
  list(GET ${prefix}_PASSES 2 GAME_PASS2)
  math(EXPR GAME_WIN0 "${GAME_PICK} - 1")
  math(EXPR GAME_WIN1 "${GAME_PICK} - 2")
  math(EXPR GAME_WIN2 "${GAME_PICK} - 3")
  list(JOIN ${prefix}_EXAMPLE_LINES "\", \"" GAME_EXAMPLE_LINES)
  set(GAME_EXAMPLE_LINES "\"${GAME_EXAMPLE_LINES}\"")
  sysproof_estimate_rates(GAME_ESTIMATE_RATES "${${prefix}_ESTIMATE_RATES}"
                          "the game ${game}'s estimate_rates")
  sysproof_pass_costs(GAME_FAST_ENGINE_COSTS "${${prefix}_FAST_ENGINE_COSTS}" 3
                      "the game ${game}")

  file(READ ${PROJECT_SOURCE_DIR}/core/game_profile.h.in profile)
  string(CONFIGURE "${profile}" profile @ONLY)
  string(APPEND profiles "${profile}")
  file(READ ${PROJECT_SOURCE_DIR}/verify/fast_engine_cost.h.in cost)
  string(CONFIGURE "${cost}" cost @ONLY)
  string(APPEND costs "${cost}")
  list(APPEND profile_names ${GAME_PROFILE})
  string(APPEND programs "    {\"${game}\", \"${${prefix}_WINDOW_EXAMPLE}\"},\n")
  set(files)
  foreach(kind CHECKED COSTS WORKLOADS)
    set(names)
    foreach(workload IN LISTS ${prefix}_BENCH_${kind})
      string(REGEX REPLACE ":.*" "" workload ${workload})
      list(APPEND names "\"${${prefix}_TAG}-${workload}.txt\"")
    endforeach()
    list(JOIN names ", " names)
    list(APPEND files "{${names}}")
  endforeach()
  list(JOIN files ", " files)
  string(APPEND bench_games "    visit.template operator()<${GAME_PROFILE}>(BenchGame{${files}});\n")
endforeach()

list(JOIN profile_names ", " type_list)
list(TRANSFORM profile_names PREPEND "apply(")
list(TRANSFORM profile_names APPEND ")")
list(JOIN profile_names " " for_each)
sysproof_write_generated(${SYSPROOF_GENERATED_DIR}/core/game_list.h "\
#pragma once

// Written by cmake/Games.cmake from games.ini: edit the list, not this file.

#include <array>
#include <string_view>

#include \"core/game_numbers.h\"

namespace sysproof {

${profiles}\
}  // namespace sysproof

// Every game of the list, for the few places that must name each one: the profile
// checks, the explicit instantiations of the engine and the layout, the typed tests.
#define SYSPROOF_FOR_EACH_GAME(apply) ${for_each}
#define SYSPROOF_GAME_TYPES ${type_list}
")
# The run-time games' engines: the literal engine's rates per pass, and per pick size
# the fast engine's costs of the passes from the pick down to pick-2 (at least 2).
set(run_time_prefix SYSPROOF_GAME_${SYSPROOF_RUN_TIME_ENGINES})
if(NOT DEFINED ${run_time_prefix}_ESTIMATE_RATES)
  message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: [${SYSPROOF_RUN_TIME_ENGINES}] has no "
                      "estimate_rates")
endif()
sysproof_estimate_rates(run_time_rates "${${run_time_prefix}_ESTIMATE_RATES}"
                        "[${SYSPROOF_RUN_TIME_ENGINES}] estimate_rates")
set(run_time_costs)
foreach(pick 3 4 5 6 7)
  set(engine_costs ${${run_time_prefix}_FAST_ENGINE_COSTS_${pick}})
  if(NOT engine_costs)
    message(FATAL_ERROR "${SYSPROOF_GAME_LIST}: [${SYSPROOF_RUN_TIME_ENGINES}] has no "
                        "fast_engine_costs_${pick}")
  endif()
  set(passes 3)
  if(pick EQUAL 3)
    set(passes 2)
  endif()
  sysproof_pass_costs(braces "${engine_costs}" ${passes} "fast_engine_costs_${pick}")
  string(APPEND run_time_costs "    {${pick}, ${passes}, {{${braces}}}},\n")
endforeach()
sysproof_write_generated(${SYSPROOF_GENERATED_DIR}/verify/fast_engine_cost_list.h "\
#pragma once

// Written by cmake/Games.cmake from games.ini: edit the list, not this file.
// Included by verify/fast_engine_costs.h, after PassCosts and FastEngineCosts.

namespace sysproof {

${costs}\
inline constexpr std::array<double, 3> runTimeEstimateRates{${run_time_rates}};

inline constexpr RunTimeEngineCosts runTimeEngineCosts[] = {
${run_time_costs}\
};

}  // namespace sysproof
")
sysproof_write_generated(${SYSPROOF_GENERATED_DIR}/core/game_preset_list.h "\
#pragma once

// Written by cmake/Games.cmake from games.ini: edit the list, not this file.
// Included by core/game_presets.cpp, which reads each game and its tiers.

#include <string_view>

namespace sysproof {

// A game with a bonus or a second pool as --game spells it, and its tiers as --prizes.
struct GamePresetText {
    std::string_view game;
    std::string_view prizes;
};

inline constexpr GamePresetText gamePresetTexts[] = {
${game_preset_rows}\
};

}  // namespace sysproof
")
sysproof_write_generated(${SYSPROOF_GENERATED_DIR}/tests/support/game_programs.h "\
#pragma once

// Written by cmake/Games.cmake from games.ini: edit the list, not this file.

namespace sysproof::testing {

// A game's program and the covering wheel its window tests open.
struct GameProgram {
    const char* program;
    const char* windowExample;
};

inline constexpr GameProgram gamePrograms[] = {
${programs}\
};

}  // namespace sysproof::testing
")
sysproof_write_generated(${SYSPROOF_GENERATED_DIR}/bench/bench_games.h "\
#pragma once

// Written by cmake/Games.cmake from games.ini: edit the list, not this file.

#include <string>
#include <vector>

#include \"core/lottery_profile.h\"

namespace sysproof {

// A game's workloads in build/bench-systems/ (scripts/make-bench-systems writes them).
struct BenchGame {
    std::vector<std::string> checked;  // what the check and the analysis are timed on
    std::vector<std::string> costs;    // walk-heavy, line-heavy: the engine's costs
    std::vector<std::string> all;      // every workload of the game
};

// Calls visit.template operator()<Profile>(BenchGame) for each game, in the list's order.
template <class Visit>
void forEachBenchGame(Visit&& visit) {
${bench_games}\
}

}  // namespace sysproof
")
