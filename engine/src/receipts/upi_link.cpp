#include "pantrova/engine/receipts/upi_link.h"

#include <cstdio>

#include "pantrova/text/hex.h"

namespace pantrova::engine::receipts {
namespace {

bool keptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '*';
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// "1234.50"
std::string plainRupees(Paise amount) {
  char buffer[32];
  // Relies on the caller's check for a positive amount: -150 paise would print as "-1.-50".
  std::snprintf(buffer, sizeof buffer, "%lld.%02lld", static_cast<long long>(amount.count() / 100),
                static_cast<long long>(amount.count() % 100));
  return buffer;
}

}  // namespace

std::string encodeUriComponent(std::string_view text) {
  std::string out;
  // Room for the worst case, where each byte becomes three characters.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Works on bytes, not characters: a space becomes "%20", "@" becomes "%40", and "é" in UTF-8
    // becomes "%C3%A9".
    if (keptAsIs(c)) {
      out += ch;
    } else {
      out += '%';
      pantrova::text::appendHex(out, c, pantrova::text::HexCase::Upper);
    }
  }
  return out;
}

std::optional<std::string> upiPaymentLink(std::string_view vpa, std::string_view payeeName, Paise amount,
                                          std::string_view billNumber) {
  const std::string_view payee = trimmed(vpa);
  if (payee.empty() || amount <= Paise{}) return std::nullopt;
  return "upi://pay?pa=" + encodeUriComponent(payee) + "&pn=" + encodeUriComponent(payeeName) +
         "&am=" + encodeUriComponent(plainRupees(amount)) +
         "&cu=INR&tn=" + encodeUriComponent("Bill " + std::string(billNumber));
}

}  // namespace pantrova::engine::receipts
