#pragma once
// A JSON document as one flat list of nodes, read in a single pass with no
// allocation per value. Every input is parsed into one and read through it
// directly, which costs far less than building a tree and taking it down
// again on every keystroke of the order editor.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pantrova::engine::json {

// Deeper documents are refused: the reader recurses, and no input of the engine nests this far.
inline constexpr int kMaxJsonDepth = 512;

// Keys are short: compared here inline, not by a call to memcmp (a byte
// loop behind a call in WebAssembly).
inline bool sameKey(std::string_view key, std::string_view wanted) {
  if (key.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (key[i] != wanted[i]) return false;
  }
  return true;
}

enum class JsonKind : std::uint8_t { Null, False, True, Unsigned, Integer, Float, String, Object, Array };
inline constexpr std::uint32_t kInSource = 1;

// An object's node is followed by its members, each a String node (the key)
// and then the value; an array's node by its elements. A value that is an
// object or an array is followed by everything inside it.
struct TapeNode {
  struct TextSpan {
    std::uint32_t offset, length;  // in the tape's decoded text
  };
  // Object: whether some key comes more than once, found out at the first
  // look-up, so that objects read member by member (most) never pay for it.
  enum class KeyCheck : std::uint8_t { Unchecked, Unique, Repeated };
  JsonKind kind = JsonKind::Null;
  mutable KeyCheck keys = KeyCheck::Unchecked;
  // Object or array: members or elements. String: kInSource when its text is
  // the tape's source text, as written, rather than decoded.
  std::uint32_t count = 0;
  std::uint32_t end = 0;    // object or array: the index just past everything inside it
  union {
    std::uint64_t unsignedValue;
    std::int64_t integerValue;
    double floatValue;
    TextSpan text;
  };
  TapeNode() : unsignedValue(0) {}
};

class JsonTape {
 public:
  using Index = std::uint32_t;
  static constexpr Index kNone = 0xFFFFFFFF;

  // None when the text is not one JSON value (whitespace around it allowed, a
  // leading UTF-8 byte-order mark skipped) or nests deeper than kMaxJsonDepth.
  // Values are typed and numbers rounded exactly as Json::parse does it; a
  // lone surrogate escape reads as U+FFFD.
  // Strings that need no decoding are read from the text itself, which must
  // therefore outlive the tape.
  static std::optional<JsonTape> parse(std::string_view text);

  const TapeNode& operator[](Index i) const { return nodes_[i]; }
  static constexpr Index root() { return 0; }
  std::string_view text(Index string) const {
    const TapeNode& node = nodes_[string];
    const char* from = node.count == kInSource ? source_.data() : text_.data();
    return std::string_view(from + node.text.offset, node.text.length);
  }
  // The node after `i` and everything inside it.
  Index next(Index i) const {
    const JsonKind kind = nodes_[i].kind;
    return kind == JsonKind::Object || kind == JsonKind::Array ? nodes_[i].end : i + 1;
  }
  // The value of the object's member with that key, the last one when the key
  // repeats (as Json::parse keeps it); kNone when there is none. A cursor kept
  // by the caller across look-ups in one object (kNone at first) makes asking
  // for the members in their written order cheap. The first look-up in an
  // object notes on the tape whether its keys repeat: a tape is read by one
  // thread at a time.
  Index member(Index object, std::string_view key, Index* cursor = nullptr) const;

 private:
  friend class TapeBuilder;
  bool hasRepeatedKeys(Index object) const;

  std::vector<TapeNode> nodes_;
  std::string_view source_;  // the text read
  std::string text_;         // the strings that needed decoding, one after the other
};

}  // namespace pantrova::engine::json
