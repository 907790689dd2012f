#pragma once
// One value of an input, in whichever form the input was read: a Json tree or
// a JsonTape. The readers' checks ("must be a number") are written once
// against it and mean the same for both.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json_tape.h"
#include "json_value.h"

namespace pantrova::engine::json {

class JsonField {
 public:
  explicit JsonField(const Json& json) : json_(&json) {}
  JsonField(const JsonTape& tape, JsonTape::Index index) : tape_(&tape), index_(index) {}

  bool isObject() const { return json_ ? json_->is_object() : kind() == JsonKind::Object; }
  bool isArray() const { return json_ ? json_->is_array() : kind() == JsonKind::Array; }
  bool isString() const { return json_ ? json_->is_string() : kind() == JsonKind::String; }
  bool isBoolean() const { return json_ ? json_->is_boolean() : kind() == JsonKind::True || kind() == JsonKind::False; }
  bool isNumber() const { return isInteger() || isFloat(); }
  // Unsigned or signed: written without a fraction or an exponent.
  bool isInteger() const {
    return json_ ? json_->is_number_integer() : kind() == JsonKind::Unsigned || kind() == JsonKind::Integer;
  }
  bool isFloat() const { return json_ ? json_->is_number_float() : kind() == JsonKind::Float; }

  // As Json's get<double>(), get<std::int64_t>(), get<bool>() and get<std::string>().
  double number() const {
    if (json_) return json_->get<double>();
    const TapeNode& n = (*tape_)[index_];
    if (n.kind == JsonKind::Unsigned) return static_cast<double>(n.unsignedValue);
    if (n.kind == JsonKind::Integer) return static_cast<double>(n.integerValue);
    return n.floatValue;
  }
  std::int64_t integer() const;
  bool boolean() const { return json_ ? json_->get<bool>() : kind() == JsonKind::True; }
  std::string_view text() const {
    return json_ ? std::string_view(json_->get_ref<const std::string&>()) : tape_->text(index_);
  }

  // The value under the key of an object; none when it is missing or null.
  // The cursor (see JsonTape::member) is only used over a tape.
  std::optional<JsonField> member(std::string_view key, JsonTape::Index* cursor = nullptr) const;
  // Calls visit(JsonField) for each element of an array, in order.
  template <class Visit>
  void forEachElement(Visit visit) const {
    if (json_) {
      for (const auto& element : *json_) visit(JsonField(element));
      return;
    }
    const JsonTape::Index end = (*tape_)[index_].end;
    for (JsonTape::Index k = index_ + 1; k < end; k = tape_->next(k)) visit(JsonField(*tape_, k));
  }
  // Calls visit(key, JsonField) for each member of an object in the order
  // read, null values and repeated keys included: one pass instead of a
  // lookup per key, for readers that take every member anyway.
  template <class Visit>
  void forEachMember(Visit visit) const {
    if (json_) {
      for (const auto& [key, value] : json_->items()) visit(std::string_view(key), JsonField(value));
      return;
    }
    const JsonTape::Index end = (*tape_)[index_].end;
    for (JsonTape::Index k = index_ + 1; k < end; k = tape_->next(k + 1)) {
      visit(tape_->text(k), JsonField(*tape_, k + 1));
    }
  }
  bool isNull() const { return json_ ? json_->is_null() : kind() == JsonKind::Null; }
  std::size_t size() const { return json_ ? json_->size() : (*tape_)[index_].count; }

  // The tree behind the value; null when it was read from a tape.
  const Json* json() const { return json_; }

 private:
  JsonKind kind() const { return (*tape_)[index_].kind; }

  const Json* json_ = nullptr;
  const JsonTape* tape_ = nullptr;
  JsonTape::Index index_ = 0;
};

}  // namespace pantrova::engine::json
