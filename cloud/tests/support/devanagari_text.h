#pragma once
// Text in Devanagari of an exact number of characters, three bytes each in
// UTF-8: a limit given in characters must let as many through as in Latin.
#include <cstddef>
#include <string>

namespace pantrova::cloud::testing {

inline std::string devanagariText(std::size_t characters) {
  static const char* const kLetters[] = {"\u0915", "\u092E", "\u0924", "\u0947", "\u0932"};  // क म त े ल
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) text += kLetters[i % std::size(kLetters)];
  return text;
}

}  // namespace pantrova::cloud::testing
