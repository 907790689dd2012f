#pragma once
// How deep JSON text nests, found before it is parsed: a value nested
// thousands of levels deep is cheap to send and costly for every later copy.
#include <cstddef>
#include <string_view>

namespace pantrova::cloud::http {

// True when objects and arrays in `text` nest more than `limit` levels
// (brackets inside strings do not count). Malformed text is left to the parser.
bool nestsDeeperThan(std::string_view text, std::size_t limit);

}  // namespace pantrova::cloud::http
