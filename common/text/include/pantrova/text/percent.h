#pragma once
// Percent-decoding of request paths and query parameters.
#include <optional>
#include <string>
#include <string_view>

namespace pantrova::text {

// In a path "+" is itself; in a query (form encoding) it stands for a space.
enum class PlusSign { AsIs, Space };

// Each "%" and two hex digits (either case) become the byte they name. None
// for a "%" without two hex digits after it, or a NUL anywhere in the result:
// no name the decoded text is used for may hold one.
[[nodiscard]] std::optional<std::string> percentDecode(std::string_view text, PlusSign plus = PlusSign::AsIs);

}  // namespace pantrova::text
