#pragma once
// Text as the receipt printer's single-byte characters: printable ASCII as it
// is, a few look-alikes ("₹" as "Rs", dashes as "-", curly quotes, "×" as
// "x"), and "?" for anything else (two for a character beyond 16 bits).
#include <string>
#include <string_view>

namespace pantrova::engine::receipts {

// Never more bytes than the text's UTF-8: writePrinterText needs room for
// text.size() bytes at `out` and returns the end of what it wrote.
char* writePrinterText(char* out, std::string_view text);
void appendPrinterText(std::string& bytes, std::string_view text);
std::string printerText(std::string_view text);

}  // namespace pantrova::engine::receipts
