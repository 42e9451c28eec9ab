# Links static libraries whole, so every unit's start-up registration (picture kinds, classes,
# resources) runs as it does in a program, and the libraries' usage requirements still apply.
function(zaq_link_whole target)
  set(options "LINKER:--whole-archive")
  foreach(lib ${ARGN})
    list(APPEND options "$<TARGET_FILE:${lib}>")
  endforeach()
  list(APPEND options "LINKER:--no-whole-archive")
  target_link_options(${target} PRIVATE ${options})
  target_link_libraries(${target} PRIVATE ${ARGN})
  add_dependencies(${target} ${ARGN})
endfunction()
