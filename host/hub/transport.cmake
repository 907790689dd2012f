# The hub's signed HTTP transport: request reading, signature, routes, served
# over the platform's sockets.
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

set(PANTROVA_HUB_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(pantrova_hub_transport STATIC
  ${PANTROVA_HUB_DIR}/src/http_reply.cpp
  ${PANTROVA_HUB_DIR}/src/parser_reader.cpp
  ${PANTROVA_HUB_DIR}/src/parser_request.cpp
  ${PANTROVA_HUB_DIR}/src/routes_match.cpp
  ${PANTROVA_HUB_DIR}/src/routes_run.cpp
  ${PANTROVA_HUB_DIR}/src/server_accept.cpp
  ${PANTROVA_HUB_DIR}/src/server_connection.cpp
  ${PANTROVA_HUB_DIR}/src/server_thread_posix.cpp
  ${PANTROVA_HUB_DIR}/src/signature_hmac.cpp)
target_include_directories(pantrova_hub_transport PUBLIC ${PANTROVA_HUB_DIR}/include PRIVATE ${PANTROVA_HUB_DIR}/src)
target_link_libraries(pantrova_hub_transport PUBLIC pantrova_hub_store Threads::Threads PRIVATE OpenSSL::Crypto pantrova_text)
set_target_properties(pantrova_hub_transport PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(pantrova_hub_transport PUBLIC pantrova_platform_sockets)

if(PANTROVA_TESTS)
  file(GLOB PANTROVA_HUB_TRANSPORT_TESTS CONFIGURE_DEPENDS ${PANTROVA_HUB_DIR}/tests/transport_*.cpp)
  if(PANTROVA_HUB_TRANSPORT_TESTS)
    add_executable(hub_transport_tests ${PANTROVA_HUB_TRANSPORT_TESTS})
    target_include_directories(hub_transport_tests PRIVATE ${PANTROVA_HUB_DIR}/src ${PANTROVA_HUB_DIR}/tests)
    target_link_libraries(hub_transport_tests PRIVATE pantrova_hub_transport pantrova_text OpenSSL::Crypto GTest::gtest_main)
    gtest_discover_tests(hub_transport_tests TEST_PREFIX "hub_transport." DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120)
  endif()
endif()

if(EXISTS ${PANTROVA_HUB_DIR}/fuzz/CMakeLists.txt)
  add_subdirectory(${PANTROVA_HUB_DIR}/fuzz ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
endif()
