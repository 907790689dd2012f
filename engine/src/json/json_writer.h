#pragma once
// JSON text written as it goes, for the answers recomputed on every keystroke
// of the order editor: building a Json tree first and dumping it cost more
// than the computation. Members come out in the order written; texts are
// escaped and money written exactly as Json::dump writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pantrova/engine/units.h"

namespace pantrova::engine::json {

class JsonWriter {
 public:
  // Room for an answer of the usual size, so that it is not copied as it grows.
  JsonWriter() { out_.reserve(2048); }

  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }
  // The name of the object member whose value comes next.
  JsonWriter& key(std::string_view name);

  JsonWriter& text(std::string_view value);
  JsonWriter& optText(const std::optional<std::string>& value);  // null when none
  JsonWriter& money(Paise amount);                             // in rupees, as json::rupees
  JsonWriter& boolean(bool value);
  JsonWriter& integer(std::int64_t value);
  JsonWriter& null();

  const std::string& written() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  void separate();
  void quoted(std::string_view value);

  std::string out_;
  bool commaDue_ = false;
};

}  // namespace pantrova::engine::json
