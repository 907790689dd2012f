#include "reader.h"

#include <cmath>
#include <string_view>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::json {

Reader::Reader(const Json& value, std::string path) : value_(value), path_(std::move(path)) {
  if (!value_.is_object()) fail("must be an object");
}

Reader inputReader(const Json& input) {
  if (!input.is_object()) throw InputError("Input must be a JSON object");
  return Reader(input, "");
}

void Reader::fail(const std::string& what) const {
  throw InputError((path_.empty() ? std::string("input") : path_) + " " + what);
}

std::string Reader::childPath(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

const Json* Reader::find(const char* key) const {
  // One length for the whole lookup: comparing against a bare char pointer measures it at every node.
  const auto& members = value_.get_ref<const Json::object_t&>();
  const auto it = members.find(std::string_view(key));
  if (it == members.end() || it->second.is_null()) return nullptr;
  return &it->second;
}

bool Reader::has(const char* key) const { return find(key) != nullptr; }

namespace {
[[noreturn]] void failAt(const std::string& path, const std::string& what) { throw InputError(path + " " + what); }
}  // namespace

Reader Reader::object(const char* key) const {
  const Json* v = find(key);
  if (!v) failAt(childPath(key), "is missing");
  if (!v->is_object()) failAt(childPath(key), "must be an object");
  return Reader(*v, childPath(key));
}

std::optional<Reader> Reader::optObject(const char* key) const {
  if (!has(key)) return std::nullopt;
  return object(key);
}

std::vector<Reader> Reader::list(const char* key) const {
  std::vector<Reader> out;
  const Json* v = find(key);
  if (!v) return out;
  if (!v->is_array()) failAt(childPath(key), "must be a list");
  out.reserve(v->size());
  const std::string prefix = childPath(key) + "[";
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::string at = prefix + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) failAt(at, "must be an object");
    out.emplace_back((*v)[i], std::move(at));
  }
  return out;
}

double Reader::number(const char* key) const {
  auto v = optNumber(key);
  if (!v) failAt(childPath(key), "is missing");
  return *v;
}

std::optional<double> Reader::optNumber(const char* key) const {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_number()) failAt(childPath(key), "must be a number");
  return v->get<double>();
}

std::int64_t Reader::integer(const char* key) const {
  auto v = optInteger(key);
  if (!v) failAt(childPath(key), "is missing");
  return *v;
}

std::optional<std::int64_t> Reader::optInteger(const char* key) const {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<std::int64_t>();
  if (v->is_number_float()) {
    const double d = v->get<double>();
    if (std::floor(d) == d && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
  }
  failAt(childPath(key), "must be a whole number");
}

std::string Reader::text(const char* key) const {
  auto v = optText(key);
  if (!v) failAt(childPath(key), "is missing");
  return *v;
}

std::optional<std::string> Reader::optText(const char* key) const {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) failAt(childPath(key), "must be a text");
  return v->get<std::string>();
}

bool Reader::flag(const char* key, bool fallback) const {
  const Json* v = find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) failAt(childPath(key), "must be true or false");
  return v->get<bool>();
}

std::vector<std::string> Reader::textList(const char* key) const {
  std::vector<std::string> out;
  const Json* v = find(key);
  if (!v) return out;
  if (!v->is_array()) failAt(childPath(key), "must be a list");
  for (const auto& e : *v) {
    if (!e.is_string()) failAt(childPath(key), "must hold texts");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::int64_t> Reader::integerList(const char* key) const {
  std::vector<std::int64_t> out;
  const Json* v = find(key);
  if (!v) return out;
  if (!v->is_array()) failAt(childPath(key), "must be a list");
  for (const auto& e : *v) {
    const bool whole = e.is_number_integer() ||
                       (e.is_number_float() && std::floor(e.get<double>()) == e.get<double>() &&
                        std::fabs(e.get<double>()) < 9.2e18);
    if (!whole) failAt(childPath(key), "must hold whole numbers");
    out.push_back(e.is_number_integer() ? e.get<std::int64_t>() : static_cast<std::int64_t>(e.get<double>()));
  }
  return out;
}

Paise Reader::money(const char* key) const { return internal::paiseOf(number(key)); }
std::optional<Paise> Reader::optMoney(const char* key) const {
  auto v = optNumber(key);
  if (!v) return std::nullopt;
  return internal::paiseOf(*v);
}
Paise Reader::moneyOr(const char* key, Paise fallback) const { return optMoney(key).value_or(fallback); }
BasisPoints Reader::percent(const char* key) const { return internal::basisPointsOf(number(key)); }
std::optional<BasisPoints> Reader::optPercent(const char* key) const {
  auto v = optNumber(key);
  if (!v) return std::nullopt;
  return internal::basisPointsOf(*v);
}
MilliQty Reader::quantity(const char* key) const { return internal::milliQtyOf(number(key)); }

Json rupees(Paise amount) {
  if (amount.count() % 100 == 0) return amount.count() / 100;
  return toRupees(amount);
}

}  // namespace pantrova::engine::json
