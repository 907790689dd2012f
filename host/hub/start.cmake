# hub_start: the first start of the hub on its folder, the process's hub slot,
# the LAN addresses; the headless pantrova-hub; the hub's benchmarks.
set(PANTROVA_HUB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PANTROVA_PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform)

add_library(pantrova_lan_addresses STATIC ${PANTROVA_PLATFORM_DIR}/linux/lan_addresses.cpp)
target_include_directories(pantrova_lan_addresses PUBLIC ${PANTROVA_PLATFORM_DIR}/include)
set_target_properties(pantrova_lan_addresses PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(pantrova_hub_start STATIC
  ${PANTROVA_HUB_DIR}/src/start_instance.cpp
  ${PANTROVA_HUB_DIR}/src/start_lan_urls.cpp
  ${PANTROVA_HUB_DIR}/src/start_slot.cpp)
target_include_directories(pantrova_hub_start PUBLIC ${PANTROVA_HUB_DIR}/include)
target_link_libraries(pantrova_hub_start PUBLIC pantrova_hub_transport pantrova_lan_addresses)
set_target_properties(pantrova_hub_start PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_executable(pantrova-hub ${PANTROVA_HUB_DIR}/headless/main.cpp ${PANTROVA_HUB_DIR}/headless/options.cpp)
target_link_libraries(pantrova-hub PRIVATE pantrova_hub_start)

if(PANTROVA_TESTS)
  file(GLOB PANTROVA_HUB_START_TESTS CONFIGURE_DEPENDS ${PANTROVA_HUB_DIR}/tests/start_*.cpp)
  add_executable(hub_start_tests ${PANTROVA_HUB_START_TESTS} ${PANTROVA_HUB_DIR}/tests/transport_client.cpp)
  target_include_directories(hub_start_tests PRIVATE ${PANTROVA_HUB_DIR}/tests)
  target_link_libraries(hub_start_tests PRIVATE pantrova_hub_start pantrova_text OpenSSL::Crypto GTest::gtest_main)
  target_compile_definitions(hub_start_tests PRIVATE PANTROVA_HUB_BINARY="$<TARGET_FILE:pantrova-hub>")
  add_dependencies(hub_start_tests pantrova-hub)
  gtest_discover_tests(hub_start_tests TEST_PREFIX "hub_start." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endif()

file(GLOB PANTROVA_HUB_BENCH_SOURCES CONFIGURE_DEPENDS ${PANTROVA_HUB_DIR}/bench/*.cpp)
if(PANTROVA_BENCH AND PANTROVA_HUB_BENCH_SOURCES)
  # The signing client of the transport tests drives the benchmarks too.
  add_executable(hub_bench ${PANTROVA_HUB_BENCH_SOURCES} ${PANTROVA_HUB_DIR}/tests/transport_client.cpp)
  target_include_directories(hub_bench PRIVATE ${PANTROVA_HUB_DIR}/tests ${PANTROVA_HUB_DIR}/src)
  target_link_libraries(hub_bench PRIVATE pantrova_hub_start pantrova_text OpenSSL::Crypto)
endif()
