#pragma once
// Small text tests and changes shared by the bill and KOT layouts.
#include <string>
#include <string_view>

namespace pantrova::engine::receipts {

// Empty or only white space.
bool isBlank(std::string_view text);
// ASCII letters in capitals; other characters unchanged.
std::string inCapitals(std::string_view text);
bool equalIgnoringCase(std::string_view a, std::string_view b);

// "Dine-In | Table T4 | Room 12 | Token 7", each part only when present.
std::string orderPlaceText(std::string orderType, std::string_view tableCode, std::string_view roomNumber,
                           std::string_view tokenNumber);

// " (" + variant + ")" when there is a variant.
std::string withVariant(std::string name, std::string_view variant);

}  // namespace pantrova::engine::receipts
