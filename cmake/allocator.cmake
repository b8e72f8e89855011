# The programs we ship and measure allocate through mimalloc: it keeps objects of one size on
# pages of their own, so a pass over many rooms or rows reads far fewer cache lines and pages
# than with glibc's mixed heap. The sanitizers bring an allocator of their own.
if(NOT LEXIQUOR_SANITIZE AND NOT LEXIQUOR_FUZZ)
  find_package(mimalloc 2.0 REQUIRED)
endif()

function(lexiquor_use_mimalloc target)
  if(LEXIQUOR_SANITIZE OR LEXIQUOR_FUZZ)
    return()
  endif()
  # Linked ahead of the C library, so that its malloc is the one every library in the process
  # calls; the options are set before main().
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/allocator/mimalloc_options.cpp)
  target_link_libraries(${target} PRIVATE mimalloc)
  set_property(GLOBAL APPEND PROPERTY LEXIQUOR_MIMALLOC_PROGRAMS ${target})
endfunction()

# After enable_testing(): a test per program that its malloc is mimalloc's.
function(lexiquor_check_allocators)
  get_property(programs GLOBAL PROPERTY LEXIQUOR_MIMALLOC_PROGRAMS)
  foreach(program ${programs})
    add_test(NAME Allocator.${program}.MallocIsMimalloc
             COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/check_allocator.sh $<TARGET_FILE:${program}>)
  endforeach()
endfunction()
