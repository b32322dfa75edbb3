# sysproof_library(NAME SOURCES file... DEPS target...): a layer's library of the listed
# sources (relative to the folder of the calling CMakeLists.txt); header-only while a
# layer has no source. The sources are listed, not globbed, so that a build that
# changed nothing looks at no folder; the include check (cmake/Layers.cmake) names a
# source that no target builds.
function(sysproof_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${SYSPROOF_GENERATED_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}" "${SYSPROOF_GENERATED_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
