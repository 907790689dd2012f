# The hub's order and ticket store, its change feed and its state file.
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

set(PANTROVA_HUB_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(pantrova_hub_store STATIC
  ${PANTROVA_HUB_DIR}/src/clock_system.cpp
  ${PANTROVA_HUB_DIR}/src/records_json.cpp
  ${PANTROVA_HUB_DIR}/src/records_make.cpp
  ${PANTROVA_HUB_DIR}/src/store_book.cpp
  ${PANTROVA_HUB_DIR}/src/store_cleaning.cpp
  ${PANTROVA_HUB_DIR}/src/store_devices.cpp
  ${PANTROVA_HUB_DIR}/src/store_feed.cpp
  ${PANTROVA_HUB_DIR}/src/store_hub.cpp
  ${PANTROVA_HUB_DIR}/src/store_put_order.cpp
  ${PANTROVA_HUB_DIR}/src/store_reset.cpp
  ${PANTROVA_HUB_DIR}/src/store_ticket_status.cpp
  ${PANTROVA_HUB_DIR}/src/store_tickets.cpp
  ${PANTROVA_HUB_DIR}/src/persistence_document.cpp
  ${PANTROVA_HUB_DIR}/src/persistence_load.cpp
  ${PANTROVA_HUB_DIR}/src/persistence_saver.cpp
  ${PANTROVA_HUB_DIR}/src/persistence_write_posix.cpp)
target_include_directories(pantrova_hub_store PUBLIC ${PANTROVA_HUB_DIR}/include PRIVATE ${PANTROVA_HUB_DIR}/src)
target_link_libraries(pantrova_hub_store PUBLIC nlohmann_json::nlohmann_json Threads::Threads PRIVATE pantrova_text)
set_target_properties(pantrova_hub_store PROPERTIES POSITION_INDEPENDENT_CODE ON)

if(PANTROVA_TESTS)
  # Runs a store with its saver and keeps changing orders until it is killed.
  add_executable(hub_crash_writer ${PANTROVA_HUB_DIR}/tests/crash_writer.cpp)
  target_link_libraries(hub_crash_writer PRIVATE pantrova_hub_store)
  set_target_properties(hub_crash_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-bin)

  add_executable(hub_store_tests
    ${PANTROVA_HUB_DIR}/tests/crash_loop_test.cpp
    ${PANTROVA_HUB_DIR}/tests/persistence_file_test.cpp
    ${PANTROVA_HUB_DIR}/tests/persistence_saver_test.cpp
    ${PANTROVA_HUB_DIR}/tests/store_devices_test.cpp
    ${PANTROVA_HUB_DIR}/tests/store_feed_test.cpp
    ${PANTROVA_HUB_DIR}/tests/store_put_order_test.cpp
    ${PANTROVA_HUB_DIR}/tests/store_shelf_test.cpp
    ${PANTROVA_HUB_DIR}/tests/store_tickets_test.cpp)
  target_link_libraries(hub_store_tests PRIVATE pantrova_hub_store GTest::gtest_main)
  target_compile_definitions(hub_store_tests PRIVATE HUB_CRASH_WRITER="$<TARGET_FILE:hub_crash_writer>")
  add_dependencies(hub_store_tests hub_crash_writer)
  gtest_discover_tests(hub_store_tests TEST_PREFIX "hub_store." DISCOVERY_TIMEOUT 60)
endif()
