#pragma once
// Shape-checked reading of JSON input. Every failure names the field
// ("lines[2].quantity must be a number") and is an input error; money,
// percentages and quantities are converted on entry (range errors).
//
// A reader reads an object of a JsonTape, the one form every operation's
// input is read in, and must not outlive the tape.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_field.h"
#include "json_tape.h"
#include "json_value.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine::json {

class Reader {
 public:
  Reader(const JsonTape& tape, JsonTape::Index object, std::string path);
  // An object found in the input; anything else is an input error.
  Reader(const JsonField& object, std::string path);
  const std::string& path() const { return path_; }
  // Present and not null.
  bool has(std::string_view key) const;
  // The member's value; none when missing or null.
  std::optional<JsonField> field(std::string_view key) const;

  Reader object(std::string_view key) const;                 // required object
  std::optional<Reader> optObject(std::string_view key) const;
  std::vector<Reader> list(std::string_view key) const;      // missing or null: empty
  // The list checked as list() checks it, without a reader per entry; none when missing or null.
  std::optional<JsonField> objectList(std::string_view key) const;
  // The reader of one entry of that list, named as list() names it.
  Reader listEntry(std::string_view key, const JsonField& entry, std::size_t index) const;

  double number(std::string_view key) const;
  std::optional<double> optNumber(std::string_view key) const;
  std::int64_t integer(std::string_view key) const;
  std::optional<std::int64_t> optInteger(std::string_view key) const;
  std::string text(std::string_view key) const;
  std::optional<std::string> optText(std::string_view key) const;
  // Missing or null gives the fallback.
  bool flag(std::string_view key, bool fallback) const;
  std::vector<std::string> textList(std::string_view key) const;
  std::vector<std::int64_t> integerList(std::string_view key) const;

  Paise money(std::string_view key) const;                   // rupees → paise
  std::optional<Paise> optMoney(std::string_view key) const;
  Paise moneyOr(std::string_view key, Paise fallback) const;
  BasisPoints percent(std::string_view key) const;
  std::optional<BasisPoints> optPercent(std::string_view key) const;
  MilliQty quantity(std::string_view key) const;

  [[noreturn]] void fail(const std::string& what) const;
  std::string childPath(std::string_view key) const;

 private:
  JsonField object_;
  mutable JsonTape::Index cursor_ = JsonTape::kNone;  // where the next member is looked for first
  std::string path_;
};

// Reader over the whole input of an operation; it must be an object.
Reader inputReader(const JsonTape& input);

// Money out: rupees as a decimal number.
Json rupees(Paise amount);

}  // namespace pantrova::engine::json
