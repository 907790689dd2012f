#include "fast_parse.h"

#include <cstddef>
#include <vector>

namespace pantrova::engine::json {
namespace {

// Builds the Json tree of a tape.
class TreeBuilder {
 public:
  explicit TreeBuilder(const JsonTape& tape) : tape_(tape) {
    // Never reallocated: a level's list stays where it is while deeper levels are added.
    scratch_.reserve(kMaxJsonDepth + 1);
  }

  Json value(JsonTape::Index i, std::size_t depth) {
    const TapeNode& node = tape_[i];
    switch (node.kind) {
      case JsonKind::Null: return Json(nullptr);
      case JsonKind::False: return Json(false);
      case JsonKind::True: return Json(true);
      case JsonKind::Unsigned: return Json(static_cast<Json::number_unsigned_t>(node.unsignedValue));
      case JsonKind::Integer: return Json(static_cast<Json::number_integer_t>(node.integerValue));
      case JsonKind::Float: return Json(static_cast<Json::number_float_t>(node.floatValue));
      case JsonKind::String: return Json(Json::string_t(tape_.text(i)));
      case JsonKind::Object: return object(i, depth);
      case JsonKind::Array: return array(i, depth);
    }
    return Json();
  }

 private:
  // Members gather in the scratch list of their depth (reused by every object
  // there), then move into the object in key order at one allocation.
  Json object(JsonTape::Index at, std::size_t depth) {
    while (scratch_.size() <= depth) scratch_.emplace_back();
    auto& members = scratch_[depth];
    members.clear();
    for (JsonTape::Index k = at + 1; k < tape_[at].end; k = tape_.next(k + 1)) {
      members.emplace_back(Json::string_t(tape_.text(k)), value(k + 1, depth + 1));
    }
    return Json(Json::object_t::fromUnsorted(members, order_));
  }

  Json array(JsonTape::Index at, std::size_t depth) {
    Json::array_t items;
    items.reserve(tape_[at].count);
    for (JsonTape::Index k = at + 1; k < tape_[at].end; k = tape_.next(k)) items.push_back(value(k, depth + 1));
    return Json(std::move(items));
  }

  const JsonTape& tape_;
  std::vector<std::vector<Json::object_t::value_type>> scratch_;
  std::vector<std::size_t> order_;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
  const std::optional<JsonTape> tape = JsonTape::parse(text);
  if (!tape) return std::nullopt;
  return TreeBuilder(*tape).value(JsonTape::root(), 0);
}

}  // namespace pantrova::engine::json
