/*
 * Decodes, checks, encodes and cuts UTF-8 by one set of lead-byte rules. ruleFor says what may
 * follow a lead byte and wellFormedStart counts the bytes that obey it; characterLength and
 * decodeAt both rest on these two, so checking and decoding agree on what is well formed. Checking
 * and replacing also skip ASCII runs eight bytes at a time. An offset given to characterLength or
 * decodeAt must lie inside the text, as both read text[at] first.
 */
#include "pantrova/text/utf8.h"

#include <cstdint>
#include <cstring>

namespace pantrova::text {
namespace {

// How many continuation bytes a lead byte needs and the range of the first; any later one may be
// 0x80 to 0xBF.
struct LeadRule {
  std::size_t continuations = 0;  // 0: the byte starts no character
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

// The narrower second-byte ranges keep out overlong forms, surrogates and
// code points above U+10FFFF.
LeadRule ruleFor(unsigned char lead) {
  // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return {1};
  // A second byte below 0xA0 would give a value under U+0800, which fits in two bytes.
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  // Must come after the test for 0xED, which lies in this range; otherwise the surrogate ED A0 80
  // would pass.
  if (lead >= 0xE1 && lead <= 0xEF) return {2};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {};
}

// Bytes from `at` that begin a character well: the lead and the continuation
// bytes after it that fit, up to the whole character.
std::size_t wellFormedStart(std::string_view text, std::size_t at, const LeadRule& rule) {
  // Counts the lead, so a whole character ends at continuations + 1; E2 82 at the end of the text
  // stops at 2 of 3.
  std::size_t length = 1;
  while (length <= rule.continuations && at + length < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + length]);
    const unsigned char low = length == 1 ? rule.secondLow : 0x80;
    const unsigned char high = length == 1 ? rule.secondHigh : 0xBF;
    if (next < low || next > high) break;
    ++length;
  }
  return length;
}

// Whether all eight bytes at `at` are ASCII: most text is, and passes a word at a time.
bool eightAscii(const char* at) {
  std::uint64_t word;
  // Copied, as `at` need not be aligned for a 64-bit read.
  std::memcpy(&word, at, sizeof word);
  // The mask picks the top bit of each byte, which ASCII leaves clear, so byte order does not
  // matter.
  return (word & 0x8080808080808080) == 0;
}

// Where the run of ASCII bytes from `at` ends.
std::size_t asciiRunEnd(std::string_view text, std::size_t at) {
  while (text.size() - at >= 8 && eightAscii(text.data() + at)) at += 8;
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

}  // namespace

std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  const LeadRule rule = ruleFor(lead);
  if (rule.continuations == 0) return 0;
  const std::size_t length = wellFormedStart(text, at, rule);
  return length == rule.continuations + 1 ? length : 0;
}

char32_t decodeAt(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const LeadRule rule = ruleFor(lead);
  if (rule.continuations == 0) {
    ++at;
    return kReplacementCharacter;
  }
  const std::size_t length = wellFormedStart(text, at, rule);
  if (length != rule.continuations + 1) {
    // Moves past the good start only: in E2 82 62 the first two bytes read as one U+FFFD and 62 is
    // then read as "b".
    at += length;
    return kReplacementCharacter;
  }
  // The lead keeps 5, 4 or 3 bits for a character of 2, 3 or 4 bytes.
  char32_t character = lead & (0x7F >> length);
  // Each continuation byte adds six bits: E2 82 B9 goes from 0x2 to 0x82 to 0x20B9.
  for (std::size_t i = 1; i < length; ++i)
    character = character << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  at += length;
  return character;
}

void appendUtf8(std::string& out, char32_t character) {
  // Replaced before the size is chosen, so U+FFFD takes the three-byte branch below.
  if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) character = kReplacementCharacter;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

bool isValidUtf8(std::string_view text) {
  std::size_t at = asciiRunEnd(text, 0);
  while (at < text.size()) {
    const std::size_t length = characterLength(text, at);
    if (length == 0) return false;
    at = asciiRunEnd(text, at + length);
  }
  return true;
}

std::string replaceInvalidUtf8(std::string_view text) {
  std::string out;
  // Exact for valid text; a single bad byte becomes the three of U+FFFD, so the string may outgrow
  // this.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t plainEnd = asciiRunEnd(text, at);
    out.append(text, at, plainEnd - at);
    at = plainEnd;
    if (at == text.size()) break;
    if (const std::size_t length = characterLength(text, at)) {
      out.append(text, at, length);
      at += length;
    } else {
      // decodeAt moves `at` past the malformed bytes, by at least one, so the loop goes on.
      appendUtf8(out, decodeAt(text, at));
    }
  }
  return out;
}

std::size_t countCharacters(std::string_view text) {
  std::size_t count = 0;
  forEachCharacter(text, [&](char32_t) { ++count; });
  return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t most) {
  std::size_t at = 0;
  // Decodes only to move `at`, so a malformed sequence counts as one character, as in
  // countCharacters. The result is a view into the caller's text.
  for (std::size_t taken = 0; taken < most && at < text.size(); ++taken) (void)decodeAt(text, at);
  return text.substr(0, at);
}

}  // namespace pantrova::text
