#include "json_tape.h"

#include "json_number.h"
#include "json_string.h"

namespace pantrova::engine::json {

// Reads text onto a tape: strict JSON, as Json::parse accepts it.
class TapeBuilder {
 public:
  explicit TapeBuilder(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
    tape_.source_ = text;
    // Usual documents take six to ten characters a node. The slots are made
    // at once and filled in order: a push is then only a count.
    tape_.nodes_.resize(text.size() / 6 + 16);
  }

  std::optional<JsonTape> document() {
    if (!skipByteOrderMark() || !value(0)) return std::nullopt;
    skipSpace();
    if (at_ != end_) return std::nullopt;
    tape_.nodes_.resize(used_);
    return std::move(tape_);
  }

 private:
  bool skipByteOrderMark() {
    if (at_ == end_ || static_cast<unsigned char>(*at_) != 0xEF) return true;
    if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB || static_cast<unsigned char>(at_[2]) != 0xBF)
      return false;
    at_ += 3;
    return true;
  }

  // Inputs written by JSON.stringify or a JSON library have no space at all: one test passes them.
  void skipSpace() {
    if (at_ != end_ && static_cast<unsigned char>(*at_) > ' ') return;
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool consume(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  JsonTape::Index used() const { return used_; }

  TapeNode& push(JsonKind kind) {
    if (used_ == tape_.nodes_.size()) tape_.nodes_.resize(2 * tape_.nodes_.size());
    TapeNode& node = tape_.nodes_[used_++];
    node.kind = kind;
    return node;
  }

  bool value(int depth) {
    skipSpace();
    if (at_ == end_) return false;
    switch (*at_) {
      case '{': return depth < kMaxJsonDepth && container(JsonKind::Object, '}', depth + 1);
      case '[': return depth < kMaxJsonDepth && container(JsonKind::Array, ']', depth + 1);
      case '"': return string();
      case 't': return literal("true", JsonKind::True);
      case 'f': return literal("false", JsonKind::False);
      case 'n': return literal("null", JsonKind::Null);
      default: return number();
    }
  }

  bool literal(std::string_view word, JsonKind kind) {
    if (static_cast<std::size_t>(end_ - at_) < word.size()) return false;
    for (const char c : word) {
      if (*at_++ != c) return false;
    }
    push(kind);
    return true;
  }

  bool number() {
    JsonNumber n;
    const std::size_t length = scanNumber(at_, end_, n);
    if (length == 0) return false;
    at_ += length;
    switch (n.type) {
      case JsonNumber::Type::Unsigned: push(JsonKind::Unsigned).unsignedValue = n.unsignedValue; break;
      case JsonNumber::Type::Integer: push(JsonKind::Integer).integerValue = n.integerValue; break;
      case JsonNumber::Type::Float: push(JsonKind::Float).floatValue = n.floatValue; break;
    }
    return true;
  }

  // At the opening quote. A string without escapes or multi-byte characters
  // (nearly every one) is kept where it stands in the text, not copied.
  bool string() {
    const char* begin = ++at_;
    const char* plainEnd = plainRunEnd(begin, end_);
    if (plainEnd != end_ && *plainEnd == '"') {
      at_ = plainEnd + 1;
      TapeNode& node = push(JsonKind::String);
      node.text = {static_cast<std::uint32_t>(begin - tape_.source_.data()),
                   static_cast<std::uint32_t>(plainEnd - begin)};
      node.count = kInSource;
      return true;
    }
    const std::size_t offset = tape_.text_.size();
    if (!decodeString(at_, end_, tape_.text_)) return false;
    push(JsonKind::String).text = {static_cast<std::uint32_t>(offset),
                                   static_cast<std::uint32_t>(tape_.text_.size() - offset)};
    return true;
  }

  bool key() {
    skipSpace();
    if (at_ == end_ || *at_ != '"' || !string()) return false;
    skipSpace();
    return consume(':');
  }

  bool container(JsonKind kind, char close, int depth) {
    ++at_;
    const JsonTape::Index at = used();
    push(kind);
    std::uint32_t count = 0;
    skipSpace();
    if (!consume(close)) {
      for (;; ++count) {
        if (kind == JsonKind::Object && !key()) return false;
        if (!value(depth)) return false;
        skipSpace();
        if (consume(',')) continue;
        if (!consume(close)) return false;
        ++count;
        break;
      }
    }
    TapeNode& node = tape_.nodes_[at];
    node.count = count;
    node.end = used();
    return true;
  }

  const char* at_;
  const char* end_;
  JsonTape tape_;
  JsonTape::Index used_ = 0;  // slots of tape_.nodes_ filled
};

std::optional<JsonTape> JsonTape::parse(std::string_view text) {
  // Node indexes and text offsets are 32 bits.
  if (text.size() >= kNone / 2) return std::nullopt;
  return TapeBuilder(text).document();
}

// A few bits of each key's shape let most keys skip the comparison with the earlier ones.
bool JsonTape::hasRepeatedKeys(Index object) const {
  std::uint64_t shapes = 0;
  for (Index at = object + 1; at < nodes_[object].end; at = next(at + 1)) {
    const std::string_view key = text(at);
    const auto first = static_cast<unsigned char>(key.empty() ? 0 : key.front());
    const auto last = static_cast<unsigned char>(key.empty() ? 0 : key.back());
    const std::size_t mix = key.size() * 31 + first * 7 + last;
    const std::uint64_t shape = std::uint64_t{1} << (mix % 64);
    if ((shapes & shape) != 0) {
      for (Index k = object + 1; k < at; k = next(k + 1)) {
        if (sameKey(text(k), key)) return true;
      }
    }
    shapes |= shape;
  }
  return false;
}

JsonTape::Index JsonTape::member(Index object, std::string_view key, Index* cursor) const {
  const TapeNode& node = nodes_[object];
  const Index first = object + 1;
  if (node.keys == TapeNode::KeyCheck::Unchecked) {
    node.keys = hasRepeatedKeys(object) ? TapeNode::KeyCheck::Repeated : TapeNode::KeyCheck::Unique;
  }
  if (node.keys == TapeNode::KeyCheck::Repeated) {
    Index found = kNone;
    for (Index k = first; k < node.end; k = next(k + 1)) {
      if (sameKey(text(k), key)) found = k + 1;
    }
    return found;
  }
  // Readers mostly ask for the members in the order they were written: start after the last one found.
  const Index start = cursor && *cursor != kNone ? *cursor : first;
  const auto foundAt = [&](Index k) {
    if (cursor) *cursor = next(k + 1) < node.end ? next(k + 1) : first;
    return k + 1;
  };
  for (Index k = start; k < node.end; k = next(k + 1)) {
    if (sameKey(text(k), key)) return foundAt(k);
  }
  for (Index k = first; k < start; k = next(k + 1)) {
    if (sameKey(text(k), key)) return foundAt(k);
  }
  return kNone;
}

}  // namespace pantrova::engine::json
