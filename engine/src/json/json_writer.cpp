#include "json_writer.h"

#include "pantrova/engine/money.h"
#include "pantrova/text/hex.h"
#include "reader.h"

namespace pantrova::engine::json {

JsonWriter& JsonWriter::open(char bracket) {
  separate();
  out_ += bracket;
  commaDue_ = false;
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  out_ += bracket;
  commaDue_ = true;
  return *this;
}

void JsonWriter::separate() {
  if (commaDue_) out_ += ',';
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  quoted(name);
  out_ += ':';
  commaDue_ = false;
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view value) {
  separate();
  quoted(value);
  commaDue_ = true;
  return *this;
}

JsonWriter& JsonWriter::optText(const std::optional<std::string>& value) {
  return value ? text(*value) : null();
}

namespace {

// Amounts below 10^15 paise have at most 15 significant digits in rupees, so
// the shortest text that Json::dump finds for their double is their exact
// decimal form, which is written here straight from the paise.
constexpr std::int64_t kDecimalLimit = 1'000'000'000'000'000;

void appendRupees(std::string& out, Paise amount) {
  const std::int64_t paise = amount.count();
  if (paise % 100 == 0) {
    out += std::to_string(paise / 100);
    return;
  }
  if (paise >= kDecimalLimit || paise <= -kDecimalLimit) {
    out += rupees(amount).dump();
    return;
  }
  const std::int64_t magnitude = paise < 0 ? -paise : paise;
  if (paise < 0) out += '-';
  out += std::to_string(magnitude / 100);
  out += '.';
  out += static_cast<char>('0' + magnitude % 100 / 10);
  if (magnitude % 10 != 0) out += static_cast<char>('0' + magnitude % 10);
}

}  // namespace

JsonWriter& JsonWriter::money(Paise amount) {
  separate();
  appendRupees(out_, amount);
  commaDue_ = true;
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
  commaDue_ = true;
  return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
  separate();
  out_ += std::to_string(value);
  commaDue_ = true;
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  commaDue_ = true;
  return *this;
}

namespace {
bool needsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }
}  // namespace

// Json::dump's escapes: the quote, the backslash and the control characters; UTF-8 as it is.
void JsonWriter::quoted(std::string_view value) {
  out_ += '"';
  // Runs that need no escape (nearly all text) are copied whole.
  for (std::size_t at = 0; at < value.size();) {
    std::size_t plainEnd = at;
    while (plainEnd < value.size() && !needsEscape(value[plainEnd])) ++plainEnd;
    out_.append(value.substr(at, plainEnd - at));
    if (plainEnd == value.size()) break;
    at = plainEnd + 1;
    const char c = value[plainEnd];
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:  // the other control characters
        out_ += "\\u00";
        text::appendHex(out_, static_cast<unsigned char>(c));
    }
  }
  out_ += '"';
}

}  // namespace pantrova::engine::json
