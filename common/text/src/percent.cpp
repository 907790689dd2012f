/*
 * Decodes in a single pass, so a decoded character is not read again as an escape or a plus sign.
 */
#include "pantrova/text/percent.h"

#include "pantrova/text/hex.h"

namespace pantrova::text {

std::optional<std::string> percentDecode(std::string_view text, PlusSign plus) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // The "%" and two digits need three characters: "ab%2" has two left at i = 2.
      if (text.size() - i < 3) return std::nullopt;
      const int high = hexDigitValue(text[i + 1]);
      const int low = hexDigitValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high << 4 | low);
      i += 2;
    } else if (c == '+' && plus == PlusSign::Space) {
      c = ' ';
    }
    // Tested after decoding, to catch "%00" as well as a raw NUL.
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

}  // namespace pantrova::text
