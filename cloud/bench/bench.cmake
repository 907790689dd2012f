# The cloud load driver (./pos bench runs cloud/bench/run.sh).
add_executable(cloud_load ${PROJECT_SOURCE_DIR}/cloud/bench/cloud_load.cpp
  ${PROJECT_SOURCE_DIR}/cloud/bench/latency_table.cpp ${PROJECT_SOURCE_DIR}/cloud/bench/terminal_flow.cpp)
target_link_libraries(cloud_load PRIVATE cloud_test_support)
