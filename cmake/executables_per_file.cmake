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

# add_benchmarks_per_file(OUT_NAMES SOURCES source... LIBRARIES library...)
# Like add_executables_per_file, and beside each benchmark its twin
# NAME_system_malloc that keeps the C library's malloc, so that the gain of
# the linked allocator shows. Both names of each are returned.
function(add_benchmarks_per_file OUT_NAMES)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
  add_executables_per_file(names SOURCES ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES})
  set(all ${names})
  if(NOT QUILLBOX_ALLOCATOR STREQUAL "system")
    foreach(name ${names})
      get_target_property(sources ${name} SOURCES)
      add_executable(${name}_system_malloc ${sources})
      target_link_libraries(${name}_system_malloc PRIVATE ${ARG_LIBRARIES})
      quillbox_system_malloc_twin(${name}_system_malloc)
      target_compile_definitions(${name}_system_malloc PRIVATE QUILLBOX_SYSTEM_MALLOC_TWIN)
      list(APPEND all ${name}_system_malloc)
    endforeach()
  endif()
  # The allocator the build's programs link, for the benchmarks' labels.
  foreach(name ${all})
    target_compile_definitions(${name} PRIVATE QUILLBOX_ALLOCATOR="${QUILLBOX_ALLOCATOR}")
  endforeach()
  set(${OUT_NAMES} ${all} PARENT_SCOPE)
endfunction()
