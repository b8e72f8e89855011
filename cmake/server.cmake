# The room service over the network. lexiquor_room_service is the service's own logic and its
# wire encoding, apart from the engine; lexiquor_server_lib is the server on Boost.Beast, and
# lexiquor-server the program operators run.
find_package(Boost 1.74 REQUIRED)

set(room_service_root ${LEXIQUOR_LAYER_ROOTS}/lexiquor_room_service)
file(REMOVE_RECURSE ${room_service_root})
set(room_service_sources)
foreach(part property_value messages room_server wire_format)
  list(APPEND room_service_sources ${CMAKE_SOURCE_DIR}/src/platform/rooms/${part}.cpp)
  lexiquor_link_folder(${room_service_root} platform/rooms/${part}.h)
endforeach()
lexiquor_link_folder(${room_service_root} platform/rooms/sequenced_inbox.h)
lexiquor_layer_library(lexiquor_room_service ${room_service_root} "${room_service_sources}")
target_link_libraries(lexiquor_room_service PUBLIC nlohmann_json::nlohmann_json)

# The game back-end's request handler over its store, apart from the engine: the game's client
# and the server's routes run the same one.
set(backend_service_root ${LEXIQUOR_LAYER_ROOTS}/lexiquor_backend_service)
file(REMOVE_RECURSE ${backend_service_root})
set(backend_service_sources)
foreach(part backend_service backend_json store sqlite_database sqlite_statement)
  list(APPEND backend_service_sources ${CMAKE_SOURCE_DIR}/src/platform/backend/${part}.cpp)
  lexiquor_link_folder(${backend_service_root} platform/backend/${part}.h)
endforeach()
foreach(header backend_types settings)
  lexiquor_link_folder(${backend_service_root} platform/backend/${header}.h)
endforeach()
lexiquor_layer_library(lexiquor_backend_service ${backend_service_root} "${backend_service_sources}")
target_link_libraries(lexiquor_backend_service PUBLIC nlohmann_json::nlohmann_json SQLite::SQLite3)

set(server_root ${LEXIQUOR_LAYER_ROOTS}/lexiquor_server_lib)
file(REMOVE_RECURSE ${server_root})
lexiquor_link_folder(${server_root} server)
file(GLOB_RECURSE server_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/server/*.cpp)
list(FILTER server_sources EXCLUDE REGEX "/src/server/main\\.cpp$")
lexiquor_layer_library(lexiquor_server_lib ${server_root} "${server_sources}")
target_link_libraries(lexiquor_server_lib PUBLIC lexiquor_room_service lexiquor_backend_service Boost::headers Threads::Threads nlohmann_json::nlohmann_json
                      PkgConfig::SODIUM)

add_executable(lexiquor-server ${CMAKE_SOURCE_DIR}/src/server/main.cpp)
target_link_libraries(lexiquor-server PRIVATE lexiquor_server_lib)

# Under the sanitizers GCC's check for uninitialised use misfires inside Beast's HTTP parser.
if(LEXIQUOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(lexiquor_server_lib PUBLIC -Wno-maybe-uninitialized)
endif()

# The game's room client and back-end link reach a server over Beast WebSocket and HTTP(S)
# links of their own.
find_package(OpenSSL REQUIRED)
target_link_libraries(lexiquor_platform PRIVATE Boost::headers OpenSSL::SSL OpenSSL::Crypto)
if(LEXIQUOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/rooms/network_room_service.cpp PROPERTIES
                              COMPILE_OPTIONS -Wno-maybe-uninitialized)
endif()
