#pragma once
// Sends the counter repeats when an answer was lost on the way: a new order
// (keyed by its own id) and a batch of items or a KOT (keyed by the body's
// `requestId`). Each first send is remembered, inside the transaction that
// carried it out, with the body it came with; a repeat of the same body is
// answered with the order as it stands and changes nothing (no second order,
// no second KOT); the same key with another body is refused with
// IDEMPOTENCY_CONFLICT (409), so that nothing sent is silently dropped.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "http/api_error.h"
#include "kernel/call.h"
#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

extern const char* const kSentRequestsSchemaSql;

struct SendKey {
  std::string call;  // "order", "items", "kots"
  std::string id;    // the order's id for "order", the body's requestId otherwise
};

// The body's `requestId` (8 to 64 letters, digits, "-" or "_") as the key of
// `call`; none when the counter sent no request id.
std::optional<SendKey> requestKeyOf(const std::string& call, const kernel::RequestBody& body);

// Whether this exact send was already carried out for the order. Refuses a
// key already used for another order or with another body.
bool isRepeatedSend(store::Transaction& tx, const std::string& outletId, const SendKey& key,
                    const std::string& orderId, const nlohmann::json& body);

// IDEMPOTENCY_CONFLICT (409) with the staff's message: something already
// received comes again with other contents.
http::ApiError changedSend(const std::string& message, nlohmann::json details);

// Remembers a first send (old sends of the outlet are forgotten on the way).
void rememberSend(kernel::Call& call, store::Transaction& tx, const SendKey& key, const std::string& orderId,
                  const nlohmann::json& body);

}  // namespace pantrova::cloud::orders
