#include "json_writer.h"

#include "pantrova/engine/money.h"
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

JsonWriter& JsonWriter::money(Paise amount) {
  separate();
  out_ += rupees(amount).dump();
  commaDue_ = true;
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  commaDue_ = true;
  return *this;
}

// Json::dump's escapes: the quote, the backslash and the control characters; UTF-8 as it is.
void JsonWriter::quoted(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  for (const char c : value) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out_ += "\\u00";
          out_ += kHex[(c >> 4) & 0xF];
          out_ += kHex[c & 0xF];
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

}  // namespace pantrova::engine::json
