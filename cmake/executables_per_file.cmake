# One executable per source file matching GLOB_PATTERN (named after the
# file), each linked PRIVATE with the given libraries; their names are
# returned in OUT_NAMES.
function(add_executables_per_file GLOB_PATTERN OUT_NAMES)
  file(GLOB sources CONFIGURE_DEPENDS ${GLOB_PATTERN})
  set(names "")
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    list(APPEND names ${name})
  endforeach()
  set(${OUT_NAMES} ${names} PARENT_SCOPE)
endfunction()
