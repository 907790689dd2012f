#pragma once
// One value of an input's JsonTape: what the readers' checks ("must be a
// number") look at.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json_tape.h"

namespace pantrova::engine::json {

class JsonField {
 public:
  JsonField(const JsonTape& tape, JsonTape::Index index) : tape_(&tape), index_(index) {}

  bool isObject() const { return kind() == JsonKind::Object; }
  bool isArray() const { return kind() == JsonKind::Array; }
  bool isString() const { return kind() == JsonKind::String; }
  bool isBoolean() const { return kind() == JsonKind::True || kind() == JsonKind::False; }
  bool isNumber() const { return isInteger() || isFloat(); }
  // Unsigned or signed: written without a fraction or an exponent.
  bool isInteger() const { return kind() == JsonKind::Unsigned || kind() == JsonKind::Integer; }
  bool isFloat() const { return kind() == JsonKind::Float; }

  // The value as a double, a whole number, a boolean or a text.
  double number() const {
    const TapeNode& n = (*tape_)[index_];
    if (n.kind == JsonKind::Unsigned) return static_cast<double>(n.unsignedValue);
    if (n.kind == JsonKind::Integer) return static_cast<double>(n.integerValue);
    return n.floatValue;
  }
  std::int64_t integer() const;
  bool boolean() const { return kind() == JsonKind::True; }
  std::string_view text() const { return tape_->text(index_); }

  // The value under the key of an object; none when it is missing or null.
  // The cursor: see JsonTape::member.
  std::optional<JsonField> member(std::string_view key, JsonTape::Index* cursor = nullptr) const;
  // Calls visit(JsonField) for each element of an array, in order.
  template <class Visit>
  void forEachElement(Visit visit) const {
    const JsonTape::Index end = (*tape_)[index_].end;
    for (JsonTape::Index k = index_ + 1; k < end; k = tape_->next(k)) visit(JsonField(*tape_, k));
  }
  // Calls visit(key, JsonField) for each member of an object in the order
  // read, null values and repeated keys included: one pass instead of a
  // lookup per key, for readers that take every member anyway.
  template <class Visit>
  void forEachMember(Visit visit) const {
    const JsonTape::Index end = (*tape_)[index_].end;
    for (JsonTape::Index k = index_ + 1; k < end; k = tape_->next(k + 1)) {
      visit(tape_->text(k), JsonField(*tape_, k + 1));
    }
  }
  bool isNull() const { return kind() == JsonKind::Null; }
  std::size_t size() const { return (*tape_)[index_].count; }

 private:
  JsonKind kind() const { return (*tape_)[index_].kind; }

  const JsonTape* tape_ = nullptr;
  JsonTape::Index index_ = 0;
};

}  // namespace pantrova::engine::json
