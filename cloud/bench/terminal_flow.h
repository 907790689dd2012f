#pragma once
// One simulated counter: the dine-in flow (or a takeaway sale when it has no
// table of its own) over its keep-alive connection, each call timed.
#include <atomic>
#include <optional>
#include <string>

#include "latency_table.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::bench {

struct FlowResult {
  LatencyTable latencies;
  std::size_t failures = 0;
  std::string firstFailure;
};

class TerminalFlow {
 public:
  TerminalFlow(testing::SignedInTerminal& terminal, std::optional<std::string> tableId, std::string menuItemId)
      : terminal_(terminal), tableId_(std::move(tableId)), menuItemId_(std::move(menuItemId)) {}
  // Runs sales until `stop` is set.
  FlowResult run(const std::atomic<bool>& stop);

 private:
  // One timed call; nothing when it failed (counted in the result).
  std::optional<nlohmann::json> timed(const std::string& name, const std::string& method, const std::string& path,
                                      const nlohmann::json& body, int expectedStatus,
                                      const testing::Headers& headers = {});
  void oneSale();
  nlohmann::json line(double quantity);

  testing::SignedInTerminal& terminal_;
  std::optional<std::string> tableId_;
  std::string menuItemId_;
  std::string etag_;
  FlowResult result_;
  int sequence_ = 0;
};

}  // namespace pantrova::cloud::bench
