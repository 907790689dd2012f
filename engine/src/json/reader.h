#pragma once
// Shape-checked reading of JSON input. Every failure names the field
// ("lines[2].quantity must be a number") and is an input error; money,
// percentages and quantities are converted on entry (range errors).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/units.h"
#include "sorted_object.h"

namespace pantrova::engine::json {

using Json = nlohmann::basic_json<SortedObject>;

class Reader {
 public:
  Reader(const Json& value, std::string path);

  const Json& raw() const { return value_; }
  const std::string& path() const { return path_; }
  // Present and not null.
  bool has(const char* key) const;
  const Json* find(const char* key) const;

  Reader object(const char* key) const;                 // required object
  std::optional<Reader> optObject(const char* key) const;
  std::vector<Reader> list(const char* key) const;      // missing or null: empty

  double number(const char* key) const;
  std::optional<double> optNumber(const char* key) const;
  std::int64_t integer(const char* key) const;
  std::optional<std::int64_t> optInteger(const char* key) const;
  std::string text(const char* key) const;
  std::optional<std::string> optText(const char* key) const;
  // Missing or null gives the fallback.
  bool flag(const char* key, bool fallback) const;
  std::vector<std::string> textList(const char* key) const;
  std::vector<std::int64_t> integerList(const char* key) const;

  Paise money(const char* key) const;                   // rupees → paise
  std::optional<Paise> optMoney(const char* key) const;
  Paise moneyOr(const char* key, Paise fallback) const;
  BasisPoints percent(const char* key) const;
  std::optional<BasisPoints> optPercent(const char* key) const;
  MilliQty quantity(const char* key) const;

  [[noreturn]] void fail(const std::string& what) const;
  std::string childPath(const char* key) const;

 private:
  const Json& value_;
  std::string path_;
};

// Reader over the whole input of an operation; it must be an object.
Reader inputReader(const Json& input);

// Money out: rupees as a decimal number.
Json rupees(Paise amount);

}  // namespace pantrova::engine::json
