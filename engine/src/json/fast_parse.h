#pragma once
// JSON text to a Json tree by way of a JsonTape. It gives exactly what
// Json::parse gives (the same value types, numbers to the bit, later duplicate
// keys replacing earlier ones) at a fraction of the cost, except that a lone
// surrogate escape reads as U+FFFD where Json::parse refuses the document.
#include <optional>
#include <string_view>

#include "json_tape.h"
#include "json_value.h"

namespace pantrova::engine::json {

// None when the text is not one JSON value (whitespace around it allowed, a
// leading UTF-8 byte-order mark skipped) or nests deeper than kMaxJsonDepth.
std::optional<Json> parseJson(std::string_view text);

}  // namespace pantrova::engine::json
