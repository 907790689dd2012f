// The C functions that JavaScript calls. Each returns a Reply (see reply.h);
// no exception crosses into JavaScript.
#include <emscripten/emscripten.h>

#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "intl_time_zones.h"
#include "outlet_handles.h"
#include "pantrova/engine/json_api.h"
#include "reply.h"

using pantrova::wasm::Reply;

namespace pantrova::wasm {
namespace {

// The module's state: the outlet models JavaScript holds handles to, and the
// time zones with the local times they remember.
OutletHandles& outlets() {
  static OutletHandles handles;
  return handles;
}

const IntlTimeZones& timeZones() {
  static const IntlTimeZones zones;
  return zones;
}

template <class F>
Reply* shielded(F&& compute) {
  try {
    return compute();
  } catch (const std::exception& e) {
    return internalErrorReply(e.what());
  } catch (...) {
    return internalErrorReply("Unexpected engine failure");
  }
}

Reply* loadOutlet(const char* bootstrapJson) {
  auto model = engine::loadOutletModelJson(bootstrapJson);
  if (!model.ok()) return errorReply(model.error());
  const int handle = outlets().add(std::move(model).value());
  return okReply(nlohmann::json{{"handle", handle}}.dump());
}

Reply* orderTotals(int handle, const char* inputJson) {
  const engine::OutletModel* model = outlets().find(handle);
  if (!model) return errorReply({engine::ErrorKind::Input, "Unknown outlet handle " + std::to_string(handle)});
  return replyOf(engine::orderTotalsJson(*model, inputJson, timeZones()));
}

}  // namespace
}  // namespace pantrova::wasm

extern "C" {

// The input's length in bytes comes with it: a long bill need not be walked to find its end.
EMSCRIPTEN_KEEPALIVE Reply* pantrova_call_sized(const char* operation, const char* inputJson,
                                                std::size_t inputBytes) {
  return pantrova::wasm::shielded([&] {
    return pantrova::wasm::replyOf(pantrova::engine::callOperation(
        operation, std::string_view(inputJson, inputBytes), pantrova::wasm::timeZones()));
  });
}

EMSCRIPTEN_KEEPALIVE Reply* pantrova_call(const char* operation, const char* inputJson) {
  return pantrova_call_sized(operation, inputJson, std::strlen(inputJson));
}

// Reply {"handle": n} for later pantrova_order_totals calls.
EMSCRIPTEN_KEEPALIVE Reply* pantrova_load_outlet(const char* bootstrapJson) {
  return pantrova::wasm::shielded([&] { return pantrova::wasm::loadOutlet(bootstrapJson); });
}

EMSCRIPTEN_KEEPALIVE Reply* pantrova_order_totals(int handle, const char* inputJson) {
  return pantrova::wasm::shielded([&] { return pantrova::wasm::orderTotals(handle, inputJson); });
}

EMSCRIPTEN_KEEPALIVE void pantrova_free_outlet(int handle) { pantrova::wasm::outlets().remove(handle); }

}  // extern "C"
