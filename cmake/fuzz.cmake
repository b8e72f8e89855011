# The fuzz targets of fuzz/, each NAME_fuzz from fuzz/NAME_fuzz.cpp on the library it fuzzes.
# With LEXIQUOR_FUZZ they are libFuzzer programs (scripts/fuzz); otherwise each is built with a
# driver that runs the files it is given, and the tests run its seeds through it, so that the
# targets build with the game's own compiler and never rot.
set(LEXIQUOR_FUZZ_TARGETS
    save_loader:lexiquor_platform
    record_parser:lexiquor_core
    master_data:lexiquor_core
    room_server:lexiquor_service_logic
    room_wire:lexiquor_service_logic
    downloaded_save:lexiquor_cloud
    server_api:lexiquor_server_lib)

foreach(entry ${LEXIQUOR_FUZZ_TARGETS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 library)
  add_executable(${name}_fuzz ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzz.cpp)
  target_link_libraries(${name}_fuzz PRIVATE ${library})
  if(LEXIQUOR_FUZZ)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/seed_runner.cpp)
    set(seeds ${CMAKE_SOURCE_DIR}/fuzz/seeds/${name})
    if(name STREQUAL "master_data")
      list(APPEND seeds ${CMAKE_SOURCE_DIR}/assets/master)
    endif()
    add_test(NAME Fuzz.${name}.SeedsRunClean COMMAND ${name}_fuzz ${seeds})
  endif()
endforeach()
