/*
 * Builds the heap-allocated replies that the exported calls return and gives JavaScript the
 * functions to read and free them. Engine outcomes keep their JSON text as it is, while other
 * errors are wrapped in an error object with a kind and a message. Read status, text and length
 * before pantrova_reply_free, which ends the text's life as well.
 */
#include "reply.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

namespace pantrova::wasm {
namespace {

Reply* failure(ReplyStatus status, const char* kind, const std::string& message) {
  // The nested pairs become JSON objects because each starts with a string.
  const nlohmann::json body = {{"error", {{"kind", kind}, {"message", message}}}};
  return new Reply{status, body.dump()};
}

}  // namespace

Reply* replyOf(engine::Outcome outcome) {
  switch (outcome.status) {
    case engine::Outcome::Status::Ok: return new Reply{ReplyStatus::Ok, std::move(outcome.json)};
    case engine::Outcome::Status::RangeFailure: return new Reply{ReplyStatus::Range, std::move(outcome.json)};
    case engine::Outcome::Status::InputFailure: return new Reply{ReplyStatus::Input, std::move(outcome.json)};
  }
  // Reached only by a status outside the three cases above.
  return internalErrorReply("Unknown engine status");
}

Reply* okReply(std::string json) { return new Reply{ReplyStatus::Ok, std::move(json)}; }

Reply* errorReply(const engine::EngineError& error) {
  return error.kind == engine::ErrorKind::Range ? failure(ReplyStatus::Range, "range", error.message)
                                                : failure(ReplyStatus::Input, "input", error.message);
}

Reply* internalErrorReply(const std::string& message) {
  return failure(ReplyStatus::Internal, "internal", message);
}

}  // namespace pantrova::wasm

extern "C" {

EMSCRIPTEN_KEEPALIVE int pantrova_reply_status(const pantrova::wasm::Reply* reply) {
  return static_cast<int>(reply->status);
}

EMSCRIPTEN_KEEPALIVE const char* pantrova_reply_text(const pantrova::wasm::Reply* reply) {
  // The pointer belongs to the reply; JavaScript must copy the text before freeing it.
  return reply->text.c_str();
}

// Bytes of the text, so that JavaScript decodes it without looking for its end.
EMSCRIPTEN_KEEPALIVE std::size_t pantrova_reply_length(const pantrova::wasm::Reply* reply) {
  return reply->text.size();
}

EMSCRIPTEN_KEEPALIVE void pantrova_reply_free(pantrova::wasm::Reply* reply) { delete reply; }

}  // extern "C"
