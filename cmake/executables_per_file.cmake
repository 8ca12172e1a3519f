# add_executables_per_file(OUT_NAMES SOURCES source... LIBRARIES library...)
# One executable per source file (named after the file), each linked
# PRIVATE with the libraries; their names are returned in OUT_NAMES.
function(add_executables_per_file OUT_NAMES)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
  set(names "")
  foreach(source ${ARG_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    list(APPEND names ${name})
  endforeach()
  set(${OUT_NAMES} ${names} PARENT_SCOPE)
endfunction()
