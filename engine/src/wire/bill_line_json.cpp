/*
 * Turns the "lines" list of a bill into BillLine records. One table, kLineFields, drives two
 * readings: a quick pass that takes a line's members as they were written, and a slower one that
 * asks Reader for each field by key. The quick pass gives up on a fault without saying what it
 * was, and readBillLines then replaces its half-filled line with the slow reading. Both must
 * therefore convert a good value alike, so a change to one Kind belongs in both switches.
 */
#include "bill_line_json.h"

#include <exception>
#include <string_view>

#include "number_text.h"
#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/receipts/receipt_formats.h"
#include "receipts_json.h"

namespace pantrova::engine::json {
namespace {

using receipts::BillLine;

enum class Kind { Text, Label, Money, Rate, Quantity, Flag, Parts };

// Only the pointer that suits the kind is set. Quantity, Flag and Parts carry none, because the
// switches below write those members by name.
struct LineField {
  std::string_view key;
  Kind kind;
  std::string BillLine::*text = nullptr;
  Paise BillLine::*money = nullptr;
  MilliQty BillLine::*rate = nullptr;
};

// In the order Reader checks them, which decides the fault named first.
constexpr LineField kLineFields[] = {
    {"name", Kind::Text, &BillLine::name},
    {"variantName", Kind::Text, &BillLine::variantName},
    {"hsnSacCode", Kind::Label, &BillLine::hsnSacCode},
    {"quantity", Kind::Quantity},
    {"unitPrice", Kind::Money, nullptr, &BillLine::unitPrice},
    {"gross", Kind::Money, nullptr, &BillLine::gross},
    {"discount", Kind::Money, nullptr, &BillLine::discount},
    {"taxableValue", Kind::Money, nullptr, &BillLine::taxableValue},
    {"cgstPct", Kind::Rate, nullptr, nullptr, &BillLine::cgstPct},
    {"sgstPct", Kind::Rate, nullptr, nullptr, &BillLine::sgstPct},
    {"vatPct", Kind::Rate, nullptr, nullptr, &BillLine::vatPct},
    {"cessPct", Kind::Rate, nullptr, nullptr, &BillLine::cessPct},
    {"cgst", Kind::Money, nullptr, &BillLine::cgst},
    {"sgst", Kind::Money, nullptr, &BillLine::sgst},
    {"vat", Kind::Money, nullptr, &BillLine::vat},
    {"cess", Kind::Money, nullptr, &BillLine::cess},
    {"total", Kind::Money, nullptr, &BillLine::total},
    {"isNc", Kind::Flag},
    {"parts", Kind::Parts},
};
constexpr std::size_t kFieldCount = std::size(kLineFields);

void readField(const Reader& r, const LineField& f, BillLine& line) {
  const char* key = f.key.data();  // the keys are literals, so terminated
  switch (f.kind) {
    case Kind::Text: line.*f.text = receiptText(r, key); return;
    case Kind::Label: line.*f.text = readLabel(r, key); return;
    case Kind::Money: line.*f.money = receiptMoney(r, key); return;
    // An absent percentage becomes an empty MilliQty; a present one goes through milliQtyOf, as in
    // takeNumber.
    case Kind::Rate: {
      const auto percent = r.optNumber(key);
      line.*f.rate = percent ? internal::milliQtyOf(*percent) : MilliQty{};
      return;
    }
    // receiptQuantity takes no key, so the table's "quantity" serves only the quick pass.
    case Kind::Quantity: line.quantity = receiptQuantity(r); return;
    case Kind::Flag: line.isNc = r.flag(key, false); return;
    case Kind::Parts: line.parts = r.textList(key); return;
  }
}

BillLine readBillLine(const Reader& r) {
  BillLine line;
  for (const LineField& field : kLineFields) readField(r, field, line);
  return line;
}

// A null value reads as a missing one.
void takeDefault(const LineField& f, BillLine& line) {
  // A fresh BillLine supplies the defaults, which also undoes an earlier duplicate: with "cgst": 5
  // and then "cgst": null, the default wins.
  const BillLine defaults;
  switch (f.kind) {
    case Kind::Text:
    case Kind::Label: line.*f.text = defaults.*f.text; return;
    case Kind::Money: line.*f.money = defaults.*f.money; return;
    case Kind::Rate: line.*f.rate = defaults.*f.rate; return;
    case Kind::Quantity: line.quantity = defaults.quantity; return;
    case Kind::Flag: line.isNc = defaults.isNc; return;
    case Kind::Parts: line.parts = defaults.parts; return;
  }
}

bool takeParts(const JsonField& v, BillLine& line) {
  if (!v.isArray()) return false;
  bool texts = true;
  // Cleared first, so that a repeated "parts" replaces the earlier list instead of adding to it.
  line.parts.clear();
  v.forEachElement([&](const JsonField& part) {
    // After the first element that is not a string nothing more is added. The part list left
    // behind does no harm, since false makes the caller replace the whole line.
    texts = texts && part.isString();
    if (texts) line.parts.emplace_back(part.text());
  });
  return texts;
}

// A label may be written as a number and is then kept as text. A boolean, list or object returns
// false and leaves the label untouched.
bool takeLabel(const JsonField& v, std::string& label) {
  if (v.isNumber()) {
    label = numberText(v.number());
  } else if (v.isString()) {
    label = v.text();
  } else {
    return false;
  }
  return true;
}

bool takeNumber(const LineField& f, const JsonField& v, BillLine& line) {
  if (!v.isNumber()) return false;
  const double number = v.number();
  if (f.kind == Kind::Money) line.*f.money = internal::orThrow(receipts::toReceiptPaise(number));
  if (f.kind == Kind::Rate) line.*f.rate = internal::milliQtyOf(number);
  if (f.kind == Kind::Quantity) line.quantity = internal::milliQtyOf(number);
  return true;
}

// False when the value is not of the field's type. Range faults throw.
bool take(const LineField& f, const JsonField& v, BillLine& line) {
  // Null is settled before the switch, because the type checks there would refuse it.
  if (v.isNull()) {
    takeDefault(f, line);
    return true;
  }
  switch (f.kind) {
    case Kind::Label: return takeLabel(v, line.*f.text);
    case Kind::Parts: return takeParts(v, line);
    case Kind::Text:
      if (!v.isString()) return false;
      line.*f.text = v.text();
      return true;
    case Kind::Flag:
      if (!v.isBoolean()) return false;
      line.isNc = v.boolean();
      return true;
    case Kind::Money:
    case Kind::Rate:
    case Kind::Quantity: return takeNumber(f, v, line);
  }
  return false;
}

// Members come in the same order line after line: the n-th member of a line
// is looked for first where the n-th member of the line before was found.
class FieldFinder {
 public:
  // Starts at the remembered index and wraps from 18 to 0, so all 19 entries are tried at most
  // once. If the fourth member was "quantity" last time, its hint is 3 and the first comparison
  // hits. Members 0 and 32 share a hint; a wrong one costs comparisons but never changes the
  // answer.
  const LineField* find(std::size_t ordinal, std::string_view key) {
    std::size_t& hint = hints_[ordinal % kRemembered];
    for (std::size_t n = 0, at = hint; n < kFieldCount; ++n, at = at + 1 == kFieldCount ? 0 : at + 1) {
      if (sameKey(kLineFields[at].key, key)) return &kLineFields[hint = at];
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kRemembered = 32;
  std::size_t hints_[kRemembered] = {};
};

// The members in the order written, so a repeated key keeps its last value
// as Json does; false when anything is out of the ordinary.
bool readInOnePass(const JsonField& entry, FieldFinder& fields, BillLine& line) {
  bool ordinary = true;
  std::size_t ordinal = 0;
  try {
    entry.forEachMember([&](std::string_view key, const JsonField& value) {
      // An unknown key also gives no field but leaves ordinary true, so it is ignored. After a
      // fault the remaining members are passed over, because the walk itself is not stopped here.
      const LineField* field = ordinary ? fields.find(ordinal++, key) : nullptr;
      if (field) ordinary = take(*field, value, line);
    });
  } catch (const std::exception&) {
    // The message can be dropped: the caller reads the line again through Reader.
    return false;
  }
  return ordinary;
}

}  // namespace

std::vector<BillLine> readBillLines(const Reader& bill) {
  std::vector<BillLine> lines;
  const auto entries = bill.objectList("lines");
  if (!entries) return lines;
  lines.reserve(entries->size());
  // Kept outside the loop so that the hints carry over from line to line.
  FieldFinder fields;
  entries->forEachElement([&](const JsonField& entry) {
    // The line is appended before it is read, so the index passed on below is size() - 1: 0 for
    // the first entry.
    BillLine& line = lines.emplace_back();
    // Anything unusual is read again field by field, for the fault's name.
    if (!readInOnePass(entry, fields, line)) line = readBillLine(bill.listEntry("lines", entry, lines.size() - 1));
  });
  return lines;
}

}  // namespace pantrova::engine::json
