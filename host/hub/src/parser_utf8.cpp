/*
 * Copies text and puts U+FFFD where the bytes are not well-formed UTF-8. Pure ASCII is returned
 * after a single scan. Otherwise the lead byte selects a rule for the bytes that must follow,
 * validPrefix measures how far the input keeps to it, and the loop copies a complete character or
 * writes one replacement for the part that fitted.
 */
#include "parser_utf8.h"

#include <algorithm>

namespace pantrova::hub::internal {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadRule {
  std::size_t continuations = 0;  // 0: the byte cannot start a character
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

// The narrower second-byte ranges keep out overlong forms, surrogates and
// code points above U+10FFFF.
LeadRule ruleFor(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  // This range includes E0 and ED, so their narrower rules have to be tested first.
  if (lead >= 0xE1 && lead <= 0xEF) return {2};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {};
}

// Bytes of the valid start of a multi-byte character at `at` (the lead included).
std::size_t validPrefix(std::string_view bytes, std::size_t at, const LeadRule& rule) {
  // Counts the lead itself, so the result is at least one and the caller's loop moves on.
  std::size_t length = 1;
  while (length <= rule.continuations && at + length < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[at + length]);
    const unsigned char low = length == 1 ? rule.secondLow : 0x80;
    const unsigned char high = length == 1 ? rule.secondHigh : 0xBF;
    if (next < low || next > high) break;
    ++length;
  }
  return length;
}

}  // namespace

std::string replaceInvalidUtf8(std::string_view bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(bytes);
  }
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
      text += static_cast<char>(lead);
      ++at;
      continue;
    }
    const LeadRule rule = ruleFor(lead);
    const std::size_t length = rule.continuations == 0 ? 1 : validPrefix(bytes, at, rule);
    if (rule.continuations != 0 && length == rule.continuations + 1) {
      text.append(bytes.substr(at, length));
    } else {
      text.append(kReplacement);
    }
    // The byte that broke the sequence is not skipped: E2 82 41 gives one replacement for the
    // first two bytes, then "A".
    at += length;
  }
  return text;
}

}  // namespace pantrova::hub::internal
