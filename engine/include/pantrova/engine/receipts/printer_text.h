#pragma once
// Text as the receipt printer's single-byte characters: printable ASCII as it
// is, a few look-alikes ("₹" as "Rs", dashes as "-", curly quotes, "×" as
// "x"), and "?" for anything else (two for a character beyond 16 bits).
#include <string>
#include <string_view>

namespace pantrova::engine::receipts {

void appendPrinterText(std::string& bytes, std::string_view text);
std::string printerText(std::string_view text);

}  // namespace pantrova::engine::receipts
