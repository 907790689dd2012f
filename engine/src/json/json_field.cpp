/*
 * Reads whole numbers from tape nodes and looks up object members, treating null as absent.
 */
#include "json_field.h"

namespace pantrova::engine::json {

// Meant for fields where isInteger() holds; other kinds would fall through to integerValue.
std::int64_t JsonField::integer() const {
  const TapeNode& n = (*tape_)[index_];
  return n.kind == JsonKind::Unsigned ? static_cast<std::int64_t>(n.unsignedValue) : n.integerValue;
}

std::optional<JsonField> JsonField::member(std::string_view key, JsonTape::Index* cursor) const {
  const JsonTape::Index found = tape_->member(index_, key, cursor);
  if (found == JsonTape::kNone || (*tape_)[found].kind == JsonKind::Null) return std::nullopt;
  return JsonField(*tape_, found);
}

}  // namespace pantrova::engine::json
