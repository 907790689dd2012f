#pragma once
// Print data arrives as Base64 text; a fault is explained so the cashier's
// message (and the support log) says what was wrong with it.
#include <string>
#include <string_view>
#include <variant>

namespace pantrova::printing::internal {

struct DataFault {
  std::string reason;  // e.g. "invalid character at offset 12"
};

// The decoded bytes, or what makes the text invalid. White space before and
// after the text is ignored; anywhere else it is a fault.
std::variant<std::string, DataFault> decodePrintData(std::string_view base64);

}  // namespace pantrova::printing::internal
