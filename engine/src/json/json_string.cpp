#include "json_string.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace pantrova::engine::json {
namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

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

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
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
      } else if (c < 0x20 || !utf8Sequence(out)) {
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

  // Four hex digits; -1 when they are not there.
  long hexQuad() {
    if (end_ - at_ < 4) return -1;
    long value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hexValue(*at_++);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  // After "\u": one code point, a surrogate pair only as a whole.
  bool unicodeEscape(std::string& out) {
    const long first = hexQuad();
    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) return false;
    if (first < 0xD800 || first > 0xDBFF) {
      appendUtf8(out, static_cast<std::uint32_t>(first));
      return true;
    }
    if (!consume('\\') || !consume('u')) return false;
    const long second = hexQuad();
    if (second < 0xDC00 || second > 0xDFFF) return false;
    appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(first) - 0xD800) << 10) +
                        (static_cast<std::uint32_t>(second) - 0xDC00));
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates).
  bool utf8Sequence(std::string& out) {
    const auto lead = static_cast<unsigned char>(*at_);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (inRange(lead, 0xC2, 0xDF)) {
      length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (inRange(lead, 0xF0, 0xF4)) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end_ - at_ < length || !inRange(static_cast<unsigned char>(at_[1]), low, high)) return false;
    for (int i = 2; i < length; ++i) {
      if (!inRange(static_cast<unsigned char>(at_[i]), 0x80, 0xBF)) return false;
    }
    out.append(at_, static_cast<std::size_t>(length));
    at_ += length;
    return true;
  }

  bool consume(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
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
