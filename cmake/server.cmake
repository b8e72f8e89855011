# The room service over the network. lexiquor_server_lib is the server on Boost.Beast over the
# service's own logic and wire encoding (lexiquor_service_logic, apart from the engine), and
# lexiquor-server the program operators run.
find_package(Boost 1.74 REQUIRED)

set(server_root ${LEXIQUOR_LAYER_ROOTS}/lexiquor_server_lib)
file(REMOVE_RECURSE ${server_root})
lexiquor_link_folder(${server_root} server)
file(GLOB_RECURSE server_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/server/*.cpp)
list(FILTER server_sources EXCLUDE REGEX "/src/server/main\\.cpp$")
lexiquor_layer_library(lexiquor_server_lib ${server_root} "${server_sources}")
find_package(OpenSSL REQUIRED)
target_link_libraries(lexiquor_server_lib PUBLIC lexiquor_service_logic Boost::headers Threads::Threads
                      nlohmann_json::nlohmann_json PkgConfig::SODIUM OpenSSL::SSL OpenSSL::Crypto)

add_executable(lexiquor-server ${CMAKE_SOURCE_DIR}/src/server/main.cpp)
target_link_libraries(lexiquor-server PRIVATE lexiquor_server_lib)
lexiquor_use_mimalloc(lexiquor-server)

# Under the sanitizers GCC's check for uninitialised use misfires inside Beast's HTTP parser.
if(LEXIQUOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(lexiquor_server_lib PUBLIC -Wno-maybe-uninitialized)
endif()

# The game's room client and back-end link reach a server over Beast WebSocket and HTTP(S)
# links of their own.
target_link_libraries(lexiquor_platform PRIVATE Boost::headers OpenSSL::SSL OpenSSL::Crypto)
if(LEXIQUOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/rooms/network_room_service.cpp PROPERTIES
                              COMPILE_OPTIONS -Wno-maybe-uninitialized)
endif()

# The load program (scripts/load): scripted room clients against lexiquor-server, beside a
# bare Beast WebSocket echo as the baseline of the same run.
add_executable(lexiquor-load ${CMAKE_SOURCE_DIR}/bench/load/lexiquor_load.cpp
                             ${CMAKE_SOURCE_DIR}/bench/load/load_options.cpp)
target_link_libraries(lexiquor-load PRIVATE lexiquor_server_lib)
lexiquor_use_mimalloc(lexiquor-load)
