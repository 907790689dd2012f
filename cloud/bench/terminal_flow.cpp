/*
 * Plays sales for one terminal until told to stop. run() fetches /bootstrap once, untimed, to get
 * the ETag, then repeats oneSale(), which sends its calls in order through timed(), with order and
 * invoice ids taken from the answers. Latencies and failures gather in result_, which run() moves
 * out at the end, so a flow is run once.
 */
#include "terminal_flow.h"

#include <chrono>

namespace pantrova::cloud::bench {

using nlohmann::json;

std::optional<json> TerminalFlow::timed(const std::string& name, const std::string& method, const std::string& path,
                                        const json& body, int expectedStatus, const testing::Headers& headers) {
  auto started = std::chrono::steady_clock::now();
  testing::HttpResult answer;
  try {
    answer = terminal_.call(method, path, body, headers);
  } catch (const std::exception& error) {
    answer.text = error.what();
  }
  auto micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  // Recorded before the status is checked, so failed calls count in the latencies too.
  result_.latencies.record(name, micros);
  if (answer.status == expectedStatus) return answer.body;
  if (result_.failures++ == 0) result_.firstFailure = name + " → " + std::to_string(answer.status) + " " + answer.text;
  return std::nullopt;
}

json TerminalFlow::line(double quantity) {
  // sequence_ numbers orders and lines alike: the first sale uses 1 for the order, 2 and 3 for its
  // lines and 4 for the line added later, so no number repeats within a flow.
  return {{"id", terminal_.terminalId + "-line-" + std::to_string(++sequence_)}, {"menuItemId", menuItemId_},
          {"quantity", quantity}, {"modifierIds", json::array()}, {"courseNumber", 1}, {"hold", false},
          {"isNc", false}};
}

void TerminalFlow::oneSale() {
  // Sends the ETag from run(), so the expected answer is 304; a full 200 answer counts as a
  // failure.
  timed("GET /bootstrap (304)", "GET", "/bootstrap", nullptr, 304, {{"If-None-Match", etag_}});
  json body = {{"id", terminal_.terminalId + "-order-" + std::to_string(++sequence_)},
               {"orderType", tableId_ ? "DINE_IN" : "TAKEAWAY"}, {"pax", 2},
               {"items", json::array({line(2), line(1)})}, {"fireKot", true}};
  if (tableId_) body["tableId"] = *tableId_;
  auto order = timed("POST /orders", "POST", "/orders", body, 201);
  // Without an order there is no id for the later calls, so the sale ends here.
  if (!order) return;
  auto path = "/orders/" + (*order)["id"].get<std::string>();
  timed("GET /orders/{id}", "GET", path, nullptr, 200);
  timed("POST /orders/{id}/items", "POST", path + "/items", {{"items", json::array({line(1)})}, {"fireKot", true}}, 200);
  auto billed = timed("POST /orders/{id}/bill", "POST", path + "/bill", {{"split", {{"mode", "FULL"}}}, {"print", true}}, 200);
  if (!billed || (*billed)["invoices"].empty()) return;
  const auto& invoice = (*billed)["invoices"][0];
  double total = invoice["grandTotal"];
  timed("POST /invoices/{id}/settle", "POST", "/invoices/" + invoice["id"].get<std::string>() + "/settle",
        {{"payments", json::array({{{"mode", "CASH"}, {"amount", total}, {"tendered", total}}})}}, 200);
  if (tableId_) timed("POST /floor/tables/{id}/clean", "POST", "/floor/tables/" + *tableId_ + "/clean", json::object(), 200);
}

FlowResult TerminalFlow::run(const std::atomic<bool>& stop) {
  auto first = terminal_.get("/bootstrap");
  etag_ = first.header("etag");
  while (!stop) oneSale();
  return std::move(result_);
}

}  // namespace pantrova::cloud::bench
