# The heap allocator every executable links in place of the C library's
# malloc: a backup list holds millions of small blocks, which glibc's malloc
# serves and returns slowly. Only executables link it, so the libraries
# never force it on a program that loads them; sanitizer builds keep the
# sanitizers' own.
#
# quillbox_system_malloc_twin(TARGET) marks an executable that keeps the C
# library's malloc (the benchmarks' twins, for comparison).
set(QUILLBOX_ALLOCATOR "mimalloc" CACHE STRING "Heap allocator of the executables: mimalloc, jemalloc or system")
set_property(CACHE QUILLBOX_ALLOCATOR PROPERTY STRINGS mimalloc jemalloc system)

if(QUILLBOX_SANITIZE OR QUILLBOX_TSAN OR QUILLBOX_FUZZ)
  set(QUILLBOX_ALLOCATOR "system")
endif()

if(NOT QUILLBOX_ALLOCATOR STREQUAL "system")
  find_library(QUILLBOX_ALLOCATOR_LIBRARY NAMES ${QUILLBOX_ALLOCATOR} REQUIRED)
  # Kept even though no symbol of it is named: it replaces malloc itself.
  set(link "-Wl,--push-state,--no-as-needed,${QUILLBOX_ALLOCATOR_LIBRARY},--pop-state")
  set(isExecutable "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  set(isTwin "$<BOOL:$<TARGET_PROPERTY:QUILLBOX_SYSTEM_MALLOC>>")
  add_link_options("$<$<AND:${isExecutable},$<NOT:${isTwin}>>:${link}>")
endif()

function(quillbox_system_malloc_twin target)
  set_target_properties(${target} PROPERTIES QUILLBOX_SYSTEM_MALLOC ON)
endfunction()
