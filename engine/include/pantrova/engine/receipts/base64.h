#pragma once
// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding), the
// form in which print bytes travel to the host.
#include <optional>
#include <string>
#include <string_view>

namespace pantrova::engine::receipts {

std::string encodeBase64(std::string_view bytes);
// The same digits added to the end of `out`, for a caller writing them into a larger text.
void appendBase64(std::string& out, std::string_view bytes);
// White space at either end is ignored; any other fault gives none.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace pantrova::engine::receipts
