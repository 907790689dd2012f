#pragma once
// What every exported call hands to JavaScript: a status and JSON text. The
// caller reads both and frees the reply with pantrova_reply_free.
#include <string>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/json_api.h"

namespace pantrova::wasm {

// Same numbers as the pantrova-engine command's exit status, plus one for a
// failure that is neither a range nor an input error.
enum class ReplyStatus : int { Ok = 0, Range = 1, Input = 2, Internal = 3 };

struct Reply {
  ReplyStatus status = ReplyStatus::Ok;
  std::string text;
};

Reply* replyOf(engine::Outcome outcome);  // takes the answer's text over
Reply* okReply(std::string json);
Reply* errorReply(const engine::EngineError& error);
Reply* internalErrorReply(const std::string& message);

}  // namespace pantrova::wasm
