# cmake -DPAGE=PATH -P cmake/RequirePage.cmake: fails, with the sentence a developer needs,
# when the page every package holds (build/web/sysproof.html) has not been built.
if(NOT EXISTS "${PAGE}")
  message(FATAL_ERROR "The packages hold the page ${PAGE}, which is not built: make web")
endif()
