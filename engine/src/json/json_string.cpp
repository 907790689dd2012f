#include "json_string.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "pantrova/text/hex.h"
#include "pantrova/text/utf16.h"
#include "pantrova/text/utf8.h"

namespace pantrova::engine::json {
namespace {

// Bytes a string takes as they are: printable ASCII but the quote and the backslash.
bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// The bytes among the eight at `at` that are not plain (a control character,
// the quote, the backslash or a byte of a multi-byte sequence), each marked by
// its high bit. Only the lowest mark is sure (a borrow may mark bytes above
// it), which is all that finding the first one needs. Looking at a word at a
// time keeps the long runs of plain text in inputs cheap to pass.
std::uint64_t specialBytes(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // first byte lowest
  const auto zeroBytes = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  const std::uint64_t control = (word - kOnes * 0x20) & ~word & kHighBits;
  return control | (word & kHighBits) | zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\'));
}

class StringDecoder {
 public:
  StringDecoder(const char*& at, const char* end) : at_(at), end_(end) {}

  bool string(std::string& out) {
    for (;;) {
      const char* run = at_;
      at_ = plainRunEnd(at_, end_);
      out.append(run, at_);
      if (at_ == end_) return false;
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        if (!escape(out)) return false;
      } else if (c < 0x20 || !character(out)) {
        return false;
      }
    }
  }

 private:
  bool escape(std::string& out) {
    ++at_;
    if (at_ == end_) return false;
    const char c = *at_++;
    switch (c) {
      case '"': case '\\': case '/': out += c; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': return unicodeEscape(out);
      default: return false;
    }
  }

  // After "\u": one code point. A surrogate pair counts only as a whole; a
  // lone surrogate (text cut in the middle of an emoji) reads as U+FFFD, as
  // the page's own decoder reads it, rather than refusing the whole input.
  bool unicodeEscape(std::string& out) {
    const long first = hexQuadAt(at_);
    if (first < 0) return false;
    at_ += 4;
    auto character = static_cast<char32_t>(first);
    if (text::isHighSurrogate(character) && end_ - at_ >= 6 && at_[0] == '\\' && at_[1] == 'u') {
      const long second = hexQuadAt(at_ + 2);
      if (second >= 0 && text::isLowSurrogate(static_cast<char32_t>(second))) {
        character = text::fromSurrogatePair(character, static_cast<char32_t>(second));
        at_ += 6;
      }
    }
    text::appendUtf8(out, character);  // a surrogate left alone is written as U+FFFD
    return true;
  }

  // The four hex digits at `at`; -1 when they are not there.
  long hexQuadAt(const char* at) const {
    if (end_ - at < 4) return -1;
    long value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = text::hexDigitValue(at[i]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  // One well-formed UTF-8 character of two to four bytes (no overlong forms, no surrogates).
  bool character(std::string& out) {
    const std::size_t length = text::characterLength({at_, static_cast<std::size_t>(end_ - at_)}, 0);
    if (length == 0) return false;
    out.append(at_, length);
    at_ += static_cast<std::ptrdiff_t>(length);
    return true;
  }

  const char*& at_;
  const char* end_;
};

}  // namespace

const char* plainRunEnd(const char* at, const char* end) {
  for (; end - at >= 8; at += 8) {
    if (const std::uint64_t special = specialBytes(at)) return at + std::countr_zero(special) / 8;
  }
  while (at != end && isPlain(static_cast<unsigned char>(*at))) ++at;
  return at;
}

bool decodeString(const char*& at, const char* end, std::string& out) { return StringDecoder(at, end).string(out); }

}  // namespace pantrova::engine::json
