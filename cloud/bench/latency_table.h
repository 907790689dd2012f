#pragma once
// Round-trip times per call name, merged from every simulated terminal.
#include <map>
#include <string>
#include <vector>

namespace pantrova::cloud::bench {

class LatencyTable {
 public:
  void record(const std::string& call, double micros) { samples_[call].push_back(micros); }
  void merge(const LatencyTable& other);
  std::size_t count() const;
  // The q-quantile (0..1) of one call's times in µs; 0 without samples.
  double quantile(const std::string& call, double q) const;
  std::vector<std::string> calls() const;
  std::size_t count(const std::string& call) const;

 private:
  mutable std::map<std::string, std::vector<double>> samples_;
};

}  // namespace pantrova::cloud::bench
