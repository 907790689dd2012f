// pantrova-engine <operation>: one JSON object on standard input, one JSON
// value on standard output. Exit 0 on success, 1 on a range error, 2 on bad input.
#include <iostream>
#include <iterator>
#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

int main(int argc, char** argv) {
  using pantrova::engine::Outcome;
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: pantrova-engine <operation>   (reads one JSON object on standard input)\n"
                 "operations:";
    for (const auto& name : pantrova::engine::operationNames()) std::cerr << ' ' << name;
    std::cerr << '\n';
    return argc == 2 ? 0 : 2;
  }
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const pantrova::engine::SystemTimeZones zones;
  const Outcome outcome = pantrova::engine::callOperation(argv[1], input, zones);
  std::cout << outcome.json << '\n';
  switch (outcome.status) {
    case Outcome::Status::Ok: return 0;
    case Outcome::Status::RangeFailure: return 1;
    case Outcome::Status::InputFailure: return 2;
  }
  return 2;
}
