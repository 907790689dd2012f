#pragma once
// Every line the printer writes carries "[printer]"; stdout lines are the ones
// tests wait for, so each is flushed at once.
#include <cstdio>
#include <string>

namespace pantrova::escpos::server {

inline void say(const std::string& line) {
  std::fprintf(stdout, "[printer] %s\n", line.c_str());
  std::fflush(stdout);
}

inline void warn(const std::string& line) {
  std::fprintf(stderr, "[printer] %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace pantrova::escpos::server
