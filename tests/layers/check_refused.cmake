# Builds the tree of wrong includes (tests/layers/wrong_includes) and expects the build
# to fail, naming each wrong include and the source no target builds.
#   cmake -DSOURCE_DIR=... -DFIXTURE=... -DWORK_DIR=... -P check_refused.cmake
set(expected
    "core/parent_folder.h:2: includes ui/window_port.h (ui): core may include only core"
    "core/angle_brackets.h:2: includes ui/window_port.h (ui): core may include only core"
    "core/through_a_macro.h: includes ui/window_port.h (ui): core may include only core"
    "core/dot_folder.h:2: includes ui/window_port.h (ui): core may include only core"
    "core/other_suffix.h:2: includes ui/window_port.hpp (ui): core may include only core"
    "core/comment_inside.h:2: includes ui/window_port.h (ui): core may include only core"
    "core/window_side.h:2: includes ui/window_port.h (ui): core may include only core"
    "platform/project_side.h:2: includes core/system_store.h (core): platform may include only platform"
    "ui/engine_inside.h:2: includes verify/fast/engine.h (engine): ui may include only core, verify, wheel, platform, session, ui"
    "ui/command_line_side.h:2: includes cli/command_line.h (cli): ui may include only core, verify, wheel, platform, session, ui"
    "wheel/platform_side.h:2: includes platform/project_side.h (platform): wheel may include only core, verify, wheel"
    "core/forgotten.cpp: no target builds it")

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -G Ninja -S ${FIXTURE} -B ${WORK_DIR}
                        -DSYSPROOF_CMAKE_DIR=${SOURCE_DIR}/cmake
                RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture did not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}
                RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(built EQUAL 0)
  message(FATAL_ERROR "the build of wrong includes succeeded:\n${output}")
endif()
set(missing)
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the build did not name:${missing}\nIt said:\n${output}")
endif()
message(STATUS "the build refused every wrong include")
