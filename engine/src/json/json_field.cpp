/*
 * Holds the longer accessors of JsonField, each with one branch for a Json tree and one for a
 * tape, which must give the same answer.
 */
#include "json_field.h"

namespace pantrova::engine::json {

std::int64_t JsonField::integer() const {
  if (json_) return json_->get<std::int64_t>();
  const TapeNode& n = (*tape_)[index_];
  return n.kind == JsonKind::Unsigned ? static_cast<std::int64_t>(n.unsignedValue) : n.integerValue;
}

std::optional<JsonField> JsonField::member(std::string_view key, JsonTape::Index* cursor) const {
  if (json_) {
    const auto& members = json_->get_ref<const Json::object_t&>();
    const auto it = members.find(key);
    if (it == members.end() || it->second.is_null()) return std::nullopt;
    return JsonField(it->second);
  }
  const JsonTape::Index found = tape_->member(index_, key, cursor);
  // A null counts as missing here just as in the tree branch, so callers need no null check of
  // their own.
  if (found == JsonTape::kNone || (*tape_)[found].kind == JsonKind::Null) return std::nullopt;
  return JsonField(*tape_, found);
}

}  // namespace pantrova::engine::json
