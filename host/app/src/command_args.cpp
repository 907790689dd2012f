/*
 * Converts checked arguments to C++ types by key. The getters do no range check of their own and
 * rely on argumentFault having passed for the same command; a key outside its declared list can
 * throw here, which runGuarded turns into a failure.
 */
#include "pantrova/host/command_registry.h"

// Reads keys the argument check has already vouched for.
namespace pantrova::host {

namespace {
const nlohmann::json& at(const nlohmann::json& object, std::string_view key) {
  // at throws for a missing key, where operator[] on a const object would be undefined behaviour.
  return object.at(std::string(key));
}
}  // namespace

std::string CommandArgs::text(std::string_view key) const { return at(object_, key).get<std::string>(); }

bool CommandArgs::flag(std::string_view key) const { return at(object_, key).get<bool>(); }

std::uint16_t CommandArgs::u16(std::string_view key) const {
  // The cast is lossless only for a key declared UInt16: 65535 passes the check, while an
  // unchecked 65536 would wrap to 0.
  return static_cast<std::uint16_t>(at(object_, key).get<std::uint64_t>());
}

std::uint32_t CommandArgs::u32(std::string_view key) const {
  return static_cast<std::uint32_t>(at(object_, key).get<std::uint64_t>());
}

double CommandArgs::number(std::string_view key) const { return at(object_, key).get<double>(); }

const nlohmann::json& CommandArgs::json(std::string_view key) const { return at(object_, key); }

}  // namespace pantrova::host
