#include "fast_parse.h"

#include <cstdint>
#include <string>
#include <vector>

#include "json_number.h"

namespace pantrova::engine::json {
namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Bytes a string takes as they are: printable ASCII but the quote and the backslash.
bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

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

class Parser {
 public:
  explicit Parser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
    // Never reallocated: a level's list stays where it is while deeper levels are added.
    scratch_.reserve(kMaxJsonDepth);
  }

  bool document(Json& out) {
    if (!skipByteOrderMark() || !value(out, 0)) return false;
    skipSpace();
    return at_ == end_;
  }

 private:
  bool skipByteOrderMark() {
    if (at_ == end_ || static_cast<unsigned char>(*at_) != 0xEF) return true;
    if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB || static_cast<unsigned char>(at_[2]) != 0xBF)
      return false;
    at_ += 3;
    return true;
  }

  void skipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool consume(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool value(Json& out, int depth) {
    skipSpace();
    if (at_ == end_) return false;
    switch (*at_) {
      case '{': return depth < kMaxJsonDepth && object(out, depth + 1);
      case '[': return depth < kMaxJsonDepth && array(out, depth + 1);
      case '"':
        ++at_;
        out = Json(Json::value_t::string);
        return stringBody(*out.get_ptr<Json::string_t*>());
      case 't': return literal("true", Json(true), out);
      case 'f': return literal("false", Json(false), out);
      case 'n': return literal("null", Json(nullptr), out);
      default: {
        const std::size_t length = scanNumber(at_, end_, out);
        at_ += length;
        return length > 0;
      }
    }
  }

  bool literal(std::string_view word, Json literalValue, Json& out) {
    if (static_cast<std::size_t>(end_ - at_) < word.size()) return false;
    for (const char c : word) {
      if (*at_++ != c) return false;
    }
    out = std::move(literalValue);
    return true;
  }

  // Members gather in the scratch list of their depth (reused by every object
  // there), then move into the object in key order at one allocation.
  bool object(Json& out, int depth) {
    ++at_;
    while (scratch_.size() < static_cast<std::size_t>(depth)) scratch_.emplace_back();
    auto& members = scratch_[static_cast<std::size_t>(depth) - 1];
    members.clear();
    skipSpace();
    if (!consume('}')) {
      for (;;) {
        skipSpace();
        auto& member = members.emplace_back();
        if (!consume('"') || !stringBody(member.first)) return false;
        skipSpace();
        if (!consume(':') || !value(member.second, depth)) return false;
        skipSpace();
        if (consume(',')) continue;
        if (consume('}')) break;
        return false;
      }
    }
    out = Json::object_t::fromUnsorted(members, order_);
    return true;
  }

  bool array(Json& out, int depth) {
    ++at_;
    out = Json(Json::value_t::array);
    auto& items = *out.get_ptr<Json::array_t*>();
    skipSpace();
    if (consume(']')) return true;
    for (;;) {
      if (!value(items.emplace_back(), depth)) return false;
      skipSpace();
      if (consume(',')) continue;
      return consume(']');
    }
  }

  // The rest of a string after its opening quote.
  bool stringBody(std::string& out) {
    out.clear();
    for (;;) {
      const char* run = at_;
      while (at_ != end_ && isPlain(static_cast<unsigned char>(*at_))) ++at_;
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

  const char* at_;
  const char* end_;
  std::vector<std::vector<Json::object_t::value_type>> scratch_;
  std::vector<std::size_t> order_;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
  Json out;
  if (!Parser(text).document(out)) return std::nullopt;
  return out;
}

}  // namespace pantrova::engine::json
