/*
 * Collects call times under each call's name and answers counts and quantiles from them. The
 * samples are kept as they are, so merging tables just appends them and a quantile covers the
 * merged terminals together.
 */
#include "latency_table.h"

#include <algorithm>
#include <cmath>

namespace pantrova::cloud::bench {

void LatencyTable::merge(const LatencyTable& other) {
  for (const auto& [call, samples] : other.samples_) {
    auto& mine = samples_[call];
    mine.insert(mine.end(), samples.begin(), samples.end());
  }
}

std::size_t LatencyTable::count() const {
  std::size_t total = 0;
  for (const auto& [call, samples] : samples_) total += samples.size();
  return total;
}

std::size_t LatencyTable::count(const std::string& call) const {
  auto found = samples_.find(call);
  return found == samples_.end() ? 0 : found->second.size();
}

double LatencyTable::quantile(const std::string& call, double q) const {
  auto found = samples_.find(call);
  if (found == samples_.end() || found->second.empty()) return 0;
  // Sorts the stored samples in place, so this const call changes the table and must not run
  // beside another use of it.
  auto& samples = found->second;
  std::sort(samples.begin(), samples.end());
  // Nearest rank, counted from 1: 150 samples at q 0.99 give 148.5, rank 149, index 148. Rank 0,
  // from q 0, is held at the first sample.
  auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size()))) ;
  return samples[std::min(samples.size() - 1, index == 0 ? 0 : index - 1)];
}

std::vector<std::string> LatencyTable::calls() const {
  std::vector<std::string> names;
  for (const auto& [call, samples] : samples_) names.push_back(call);
  return names;
}

}  // namespace pantrova::cloud::bench
