/*
 * Builds a fresh order from a device's JSON instead of editing what was sent, so members not
 * listed here are dropped. Small readers each fetch one member and check its type, and a wrong
 * type is replaced by a fallback rather than refused. cleanOrder applies them to the order, its
 * lines and its KOTs. The same Moment serves the whole order, so its filled-in times and ids
 * agree.
 */
#include "store_cleaning.h"

#include <algorithm>

#include "pantrova/hub/hub_store_limits.h"
#include "pantrova/text/utf8.h"
#include "records_json.h"

namespace pantrova::hub::internal {
namespace {

std::string cutText(std::string_view given, std::size_t maxChars) {
  return std::string(pantrova::text::firstCharacters(given, maxChars));
}

// A string member cut to `maxChars`, else `fallback`.
Json text(const Json& from, const char* key, std::size_t maxChars, Json fallback = nullptr) {
  // Only strings are taken, so a number sent as a name gives the fallback. The fallback itself is
  // not cut.
  const Json* value = member(from, key);
  if (value == nullptr || !value->is_string()) return fallback;
  return cutText(value->get_ref<const std::string&>(), maxChars);
}

// The number is kept as sent, whole or fractional. Text such as "4" is not converted and gives the
// fallback.
Json number(const Json& from, const char* key, Json fallback = nullptr) {
  const Json* value = member(from, key);
  return value != nullptr && value->is_number() ? *value : fallback;
}

// Only a JSON true counts; 1 and "true" both give false.
bool flag(const Json& from, const char* key) {
  const Json* value = member(from, key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

// Elements [0, limit) of an array member; nothing when it is no array.
template <typename Visit>
void eachOfFirst(const Json& from, const char* key, std::size_t limit, Visit visit) {
  const Json* list = member(from, key);
  if (list == nullptr || !list->is_array()) return;
  const std::size_t count = std::min(limit, list->size());
  for (std::size_t i = 0; i < count; ++i) visit((*list)[i], i);
}

// At ms 5000 the third element gets "hub-5000-2". The index keeps ids apart within one list.
// Sending the same element again without an id at a later ms gives it a new one, and putOrder then
// takes such a KOT for a new one.
std::string generatedId(const Moment& now, std::size_t index) {
  return "hub-" + std::to_string(now.ms) + "-" + std::to_string(index);
}

Json cleanModifierIds(const Json& line) {
  Json ids = Json::array();
  // The limit counts the elements looked at, not those kept: a non-string is skipped but still
  // uses up a place.
  eachOfFirst(line, "modifierIds", limits::kMaxModifierIdsSeen, [&](const Json& id, std::size_t) {
    if (id.is_string()) ids.push_back(cutText(id.get_ref<const std::string&>(), 60));
  });
  return ids;
}

Json cleanLine(const Json& line, std::size_t index, const Moment& now) {
  // The JSON library makes an object of this list only while every entry is a pair that starts
  // with a string key; one entry of another shape would turn it into an array.
  return {
      {"id", text(line, "id", 60, generatedId(now, index))},
      {"menuItemId", text(line, "menuItemId", 60)},
      {"variantId", text(line, "variantId", 60)},
      {"name", text(line, "name", 120, "?")},
      {"regionalName", text(line, "regionalName", 120)},
      {"quantity", number(line, "quantity", 1)},
      {"modifierIds", cleanModifierIds(line)},
      {"modifiers", text(line, "modifiers", 300)},
      {"note", text(line, "note", 300)},
      {"stationId", text(line, "stationId", 60)},
      {"course", text(line, "course", 20)},
      {"kotId", text(line, "kotId", 60)},
      {"cancelled", flag(line, "cancelled")},
      {"cancelReason", text(line, "cancelReason", 120)},
      {"cancelledBy", text(line, "cancelledBy", 80)},
      {"beforeCut", flag(line, "beforeCut")},
  };
}

// The id is a string in every case, which numberKots relies on when it looks up stored numbers. A
// missing number stays null here, and numberKots fills it in for a new KOT.
Json cleanKot(const Json& kot, std::size_t index, const Moment& now) {
  return {
      {"id", text(kot, "id", 60, generatedId(now, index))},
      {"number", text(kot, "number", 20)},
      {"createdAt", text(kot, "createdAt", 40, now.text)},
      {"printedAt", text(kot, "printedAt", 40)},
  };
}

// The match is exact, so "closed", an unknown word or a missing status all give "OPEN".
Json orderStatus(const Json& body) {
  const auto status = stringMember(body, "status");
  return status == "BILLED" || status == "CLOSED" ? Json(*status) : Json("OPEN");
}

}  // namespace

// The id, version and updatedAt come from the caller, and values the body holds under those names
// are ignored. A body with status "PAID" and pax "4" comes out with status "OPEN" and pax null.
// Lines and kots are arrays even when the body has none, so later steps can loop over them
// unchecked.
Json cleanOrder(std::string_view id, const Json& body, std::uint64_t version, const Moment& now) {
  Json lines = Json::array();
  eachOfFirst(body, "lines", limits::kMaxLinesPerOrder,
              [&](const Json& line, std::size_t i) { lines.push_back(cleanLine(line, i, now)); });
  Json kots = Json::array();
  eachOfFirst(body, "kots", limits::kMaxKotsPerOrder,
              [&](const Json& kot, std::size_t j) { kots.push_back(cleanKot(kot, j, now)); });
  return {
      {"id", std::string(id)},
      {"version", version},
      {"orderType", text(body, "orderType", 30, "DINE_IN")},
      {"source", text(body, "source", 20, "TABLET")},
      {"status", orderStatus(body)},
      {"tableId", text(body, "tableId", 60)},
      {"tableCode", text(body, "tableCode", 30)},
      {"captainId", text(body, "captainId", 60)},
      {"captainName", text(body, "captainName", 80)},
      {"billNumber", text(body, "billNumber", 30)},
      {"note", text(body, "note", 500)},
      {"customerName", text(body, "customerName", 80)},
      {"billAskedAt", text(body, "billAskedAt", 40)},
      {"editedAt", text(body, "editedAt", 40)},
      {"updatedBy", text(body, "updatedBy", 80)},
      {"pax", number(body, "pax")},
      {"total", number(body, "total")},
      {"beforeCut", flag(body, "beforeCut")},
      {"lines", std::move(lines)},
      {"kots", std::move(kots)},
      {"updatedAt", now.text},
  };
}

}  // namespace pantrova::hub::internal
