#pragma once
// A strict JSON reader that builds the Json tree directly. It gives exactly
// what Json::parse gives (the same value types, numbers to the bit, later
// duplicate keys replacing earlier ones) at a fraction of the cost, which
// matters for inputs read on every keystroke of the order editor.
#include <optional>
#include <string_view>

#include "reader.h"

namespace pantrova::engine::json {

// Deeper documents are refused: the reader recurses, and no input of the engine nests this far.
inline constexpr int kMaxJsonDepth = 512;

// None when the text is not one JSON value (whitespace around it allowed, a
// leading UTF-8 byte-order mark skipped) or nests deeper than kMaxJsonDepth.
std::optional<Json> parseJson(std::string_view text);

}  // namespace pantrova::engine::json
