/*
 * Turns the members of a parsed JSON object into typed values and throws InputError, naming the
 * field, when one has the wrong shape. Look-ups go through field(), which moves the reader's one
 * cursor; the optional getters check the kind of what it finds, and the required numbers and texts
 * build on them. A nested reader extends its parent's path, so a failure deep inside is still
 * named from the root. Money, percentages and quantities are read as numbers first, then
 * converted.
 */
#include "reader.h"

#include <cmath>
#include <string_view>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::json {
namespace {

[[noreturn]] void failAt(const std::string& path, const std::string& what) { throw InputError(path + " " + what); }

// A float without a fraction counts too: 3.0 passes, 2.5 does not. The bound stays below 2^63
// (about 9.22e18), so that the cast in wholeNumber() is defined; NaN and infinities fail the
// tests.
bool isWholeNumber(const JsonField& v) {
  if (v.isInteger()) return true;
  if (!v.isFloat()) return false;
  const double d = v.number();
  return std::floor(d) == d && std::fabs(d) < 9.2e18;
}

// Call only after isWholeNumber() has accepted the value: the cast would otherwise drop a fraction
// or overflow.
std::int64_t wholeNumber(const JsonField& v) {
  return v.isInteger() ? v.integer() : static_cast<std::int64_t>(v.number());
}

}  // namespace

Reader::Reader(const JsonField& object, std::string path) : object_(object), path_(std::move(path)) {
  if (!object_.isObject()) fail("must be an object");
}
Reader::Reader(const JsonTape& tape, JsonTape::Index object, std::string path)
    : Reader(JsonField(tape, object), std::move(path)) {}

// The empty path makes top-level members go by their bare key, "lines" and not ".lines".
Reader inputReader(const JsonTape& input) {
  if (input[JsonTape::root()].kind != JsonKind::Object) throw InputError("Input must be a JSON object");
  return Reader(input, JsonTape::root(), "");
}

void Reader::fail(const std::string& what) const {
  throw InputError((path_.empty() ? std::string("input") : path_) + " " + what);
}

// Path "lines[2]" and key "quantity" give "lines[2].quantity".
std::string Reader::childPath(std::string_view key) const {
  std::string at;
  at.reserve(path_.size() + 1 + key.size());
  if (!path_.empty()) at.append(path_).append(1, '.');
  return at.append(key);
}

// Moves cursor_ although const, so even look-ups on one reader must not run in two threads at
// once.
std::optional<JsonField> Reader::field(std::string_view key) const { return object_.member(key, &cursor_); }

bool Reader::has(std::string_view key) const { return field(key).has_value(); }

Reader Reader::object(std::string_view key) const {
  const auto v = field(key);
  if (!v) failAt(childPath(key), "is missing");
  if (!v->isObject()) failAt(childPath(key), "must be an object");
  return Reader(*v, childPath(key));
}

std::optional<Reader> Reader::optObject(std::string_view key) const {
  const auto v = field(key);
  if (!v) return std::nullopt;
  if (!v->isObject()) failAt(childPath(key), "must be an object");
  return Reader(*v, childPath(key));
}

namespace {
std::string entryPath(const std::string& listPath, std::size_t index) {
  return listPath + "[" + std::to_string(index) + "]";
}
}  // namespace

// Checks every entry before returning, so a bad last entry fails before the caller handles the
// first.
std::optional<JsonField> Reader::objectList(std::string_view key) const {
  const auto v = field(key);
  if (!v) return std::nullopt;
  if (!v->isArray()) failAt(childPath(key), "must be a list");
  std::size_t index = 0;
  v->forEachElement([&](const JsonField& element) {
    if (!element.isObject()) failAt(entryPath(childPath(key), index), "must be an object");
    ++index;
  });
  return v;
}

// The index only serves the error path: the caller counts it from 0, in step with the entries.
Reader Reader::listEntry(std::string_view key, const JsonField& entry, std::size_t index) const {
  return Reader(entry, entryPath(childPath(key), index));
}

std::vector<Reader> Reader::list(std::string_view key) const {
  std::vector<Reader> out;
  const auto v = objectList(key);
  if (!v) return out;
  out.reserve(v->size());
  const std::string path = childPath(key);
  // The size before the push is the entry's index: 0 for the first.
  v->forEachElement([&](const JsonField& element) { out.push_back(Reader(element, entryPath(path, out.size()))); });
  return out;
}

// A wrong kind has already thrown in optNumber(), so none here means missing or null, and both
// read "is missing".
double Reader::number(std::string_view key) const {
  auto v = optNumber(key);
  if (!v) failAt(childPath(key), "is missing");
  return *v;
}

std::optional<double> Reader::optNumber(std::string_view key) const {
  const auto v = field(key);
  if (!v) return std::nullopt;
  if (!v->isNumber()) failAt(childPath(key), "must be a number");
  return v->number();
}

std::int64_t Reader::integer(std::string_view key) const {
  auto v = optInteger(key);
  if (!v) failAt(childPath(key), "is missing");
  return *v;
}

std::optional<std::int64_t> Reader::optInteger(std::string_view key) const {
  const auto v = field(key);
  if (!v) return std::nullopt;
  if (!isWholeNumber(*v)) failAt(childPath(key), "must be a whole number");
  return wholeNumber(*v);
}

std::string Reader::text(std::string_view key) const {
  auto v = optText(key);
  if (!v) failAt(childPath(key), "is missing");
  return std::move(*v);
}

std::optional<std::string> Reader::optText(std::string_view key) const {
  const auto v = field(key);
  if (!v) return std::nullopt;
  if (!v->isString()) failAt(childPath(key), "must be a text");
  return std::string(v->text());
}

// A value of another kind is an error, not a reason to use the fallback.
bool Reader::flag(std::string_view key, bool fallback) const {
  const auto v = field(key);
  if (!v) return fallback;
  if (!v->isBoolean()) failAt(childPath(key), "must be true or false");
  return v->boolean();
}

std::vector<std::string> Reader::textList(std::string_view key) const {
  std::vector<std::string> out;
  const auto v = field(key);
  if (!v) return out;
  if (!v->isArray()) failAt(childPath(key), "must be a list");
  out.reserve(v->size());
  // Names the list, not the entry at fault, unlike list().
  v->forEachElement([&](const JsonField& e) {
    if (!e.isString()) failAt(childPath(key), "must hold texts");
    out.emplace_back(e.text());
  });
  return out;
}

std::vector<std::int64_t> Reader::integerList(std::string_view key) const {
  std::vector<std::int64_t> out;
  const auto v = field(key);
  if (!v) return out;
  if (!v->isArray()) failAt(childPath(key), "must be a list");
  out.reserve(v->size());
  v->forEachElement([&](const JsonField& e) {
    if (!isWholeNumber(e)) failAt(childPath(key), "must hold whole numbers");
    out.push_back(wholeNumber(e));
  });
  return out;
}

Paise Reader::money(std::string_view key) const { return internal::paiseOf(number(key)); }
std::optional<Paise> Reader::optMoney(std::string_view key) const {
  auto v = optNumber(key);
  if (!v) return std::nullopt;
  return internal::paiseOf(*v);
}
// An amount of 0 is kept; the fallback is only for missing or null.
Paise Reader::moneyOr(std::string_view key, Paise fallback) const { return optMoney(key).value_or(fallback); }
BasisPoints Reader::percent(std::string_view key) const { return internal::basisPointsOf(number(key)); }
std::optional<BasisPoints> Reader::optPercent(std::string_view key) const {
  auto v = optNumber(key);
  if (!v) return std::nullopt;
  return internal::basisPointsOf(*v);
}
MilliQty Reader::quantity(std::string_view key) const { return internal::milliQtyOf(number(key)); }

// Whole rupees become an integer, so 12300 paise give 123 without a decimal point; 12345 go
// through toRupees(). JsonWriter's appendRupees() makes the same split and must stay in step.
Json rupees(Paise amount) {
  if (amount.count() % 100 == 0) return amount.count() / 100;
  return toRupees(amount);
}

}  // namespace pantrova::engine::json
