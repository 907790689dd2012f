#pragma once
// The UPI payment link that a bill's QR code carries.
#include <optional>
#include <string>
#include <string_view>

#include "pantrova/engine/units.h"

namespace pantrova::engine::receipts {

// "upi://pay?pa=…&pn=…&am=1234.50&cu=INR&tn=Bill%20A%2F12"; none when the
// VPA is blank or the amount is not above 0.
std::optional<std::string> upiPaymentLink(std::string_view vpa, std::string_view payeeName, Paise amount,
                                          std::string_view billNumber);

// Percent-encoding of a URI component, with ! ' ( ) ~ encoded as well.
std::string encodeUriComponent(std::string_view text);

}  // namespace pantrova::engine::receipts
