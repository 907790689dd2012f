#include "orders/repeated_sends.h"

#include <chrono>

#include "http/api_error.h"
#include "kernel/time_text.h"
#include "order_records/outlet_facts.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

// A lost answer is retried within minutes; a few days cover a counter that
// was switched off with a send still waiting.
constexpr std::chrono::hours kRememberedFor{72};

// What a repeat must match: the body without the one-time approval token
// (a retry may carry a fresh one) and without the key itself. nlohmann's
// objects keep their members sorted, so the text is the same for the same body.
std::string sentContent(const json& body) {
  json content = body.is_object() ? body : json::object();
  content.erase("approvalToken");
  content.erase("requestId");
  return content.dump();
}

http::ApiError changedKey(const SendKey& key, const std::string& orderId) {
  const std::string message =
      key.call == "order"
          ? "This order was already sent with other details. Open it from the running orders and send the rest of "
            "the cart again."
          : "This send already reached the service with other items. Reload the order and send the cart again.";
  json details = {{"orderId", orderId}};
  if (key.call != "order") details["requestId"] = key.id;
  return changedSend(message, details);
}

}  // namespace

http::ApiError changedSend(const std::string& message, json details) {
  return http::ApiError(409, "IDEMPOTENCY_CONFLICT", message, std::move(details));
}

const char* const kSentRequestsSchemaSql =
    "CREATE TABLE order_sent_requests ("
    "  outlet_id TEXT NOT NULL, call TEXT NOT NULL, request_id TEXT NOT NULL, order_id TEXT NOT NULL,"
    "  content TEXT NOT NULL, sent_at TEXT NOT NULL, PRIMARY KEY (outlet_id, call, request_id));"
    "CREATE INDEX order_sent_requests_by_age ON order_sent_requests (outlet_id, sent_at);";

std::optional<SendKey> requestKeyOf(const std::string& call, const kernel::RequestBody& body) {
  const auto id = body.text("requestId", 64, "The request id");
  if (!id) return std::nullopt;
  if (!kernel::isClientId(*id)) throw http::validationFailed("The request id is not valid.");
  return SendKey{call, *id};
}

bool isRepeatedSend(store::Transaction& tx, const std::string& outletId, const SendKey& key,
                    const std::string& orderId, const json& body) {
  auto& select = tx.prepare(
      "SELECT order_id, content FROM order_sent_requests WHERE outlet_id = ? AND call = ? AND request_id = ?");
  select.bind(1, outletId).bind(2, key.call).bind(3, key.id);
  if (!select.step()) return false;
  const std::string sentFor = select.text(0);
  if (sentFor != orderId || select.text(1) != sentContent(body)) throw changedKey(key, sentFor);
  return true;
}

void rememberSend(kernel::Call& call, store::Transaction& tx, const SendKey& key, const std::string& orderId,
                  const json& body) {
  tx.prepare("DELETE FROM order_sent_requests WHERE outlet_id = ? AND sent_at < ?")
      .bind(1, callOutletId(call))
      .bind(2, kernel::isoTime(call.now - kRememberedFor))
      .run();
  tx.prepare(
        "INSERT INTO order_sent_requests (outlet_id, call, request_id, order_id, content, sent_at) "
        "VALUES (?, ?, ?, ?, ?, ?)")
      .bind(1, callOutletId(call))
      .bind(2, key.call)
      .bind(3, key.id)
      .bind(4, orderId)
      .bind(5, sentContent(body))
      .bind(6, kernel::isoTime(call.now))
      .run();
}

}  // namespace pantrova::cloud::orders
