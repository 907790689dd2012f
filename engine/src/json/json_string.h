#pragma once
// JSON string text to the bytes it stands for, checked as Json::parse checks
// it but for one thing: a lone surrogate escape reads as U+FFFD.
#include <string>

namespace pantrova::engine::json {

// Decodes the rest of a string after its opening quote onto the end of `out`:
// escapes resolved (a surrogate pair as a whole, a lone surrogate as U+FFFD),
// control characters refused, UTF-8 well formed (no overlong forms, no
// surrogates). Moves `at` past the closing quote; false when the string is
// not well formed.
bool decodeString(const char*& at, const char* end, std::string& out);

// Where the run of bytes from `at` that a string holds as they are ends:
// printable ASCII but the quote and the backslash.
const char* plainRunEnd(const char* at, const char* end);

}  // namespace pantrova::engine::json
