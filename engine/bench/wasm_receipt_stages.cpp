// The stages of bill-escpos in WebAssembly, for wasm_receipts_bench.mjs to
// time one by one: reading the input JSON, then laying out and encoding.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "intl_time_zones.h"
#include "wire/bill_print_call.h"
#include "json/json_tape.h"

namespace {

using pantrova::engine::json::BillEscPosCall;

std::string& input() {
  static std::string text;
  return text;
}
std::optional<BillEscPosCall>& readOnce() {
  static std::optional<BillEscPosCall> call;
  return call;
}
const pantrova::wasm::IntlTimeZones& zones() {
  static const pantrova::wasm::IntlTimeZones instance;
  return instance;
}

BillEscPosCall readCall(const std::string& text) {
  const auto tape = pantrova::engine::json::JsonTape::parse(text);
  if (!tape) throw std::runtime_error("the bench input is not JSON");
  return pantrova::engine::json::readBillEscPosCall(pantrova::engine::json::inputReader(*tape));
}

}  // namespace

extern "C" {

// Keeps the input and reads it once; 0 when it is not a bill-escpos input.
EMSCRIPTEN_KEEPALIVE int pantrova_stages_prepare(const char* text, std::size_t length) {
  try {
    input().assign(text, length);
    readOnce() = readCall(input());
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

// Each returns a size of what it made, so that nothing is left out as unused.
EMSCRIPTEN_KEEPALIVE std::size_t pantrova_stages_read() { return readCall(input()).layout.bill.lines.size(); }
EMSCRIPTEN_KEEPALIVE std::size_t pantrova_stages_layout_encode() {
  return pantrova::engine::json::billEscPosAnswer(*readOnce(), zones()).size();
}
}
