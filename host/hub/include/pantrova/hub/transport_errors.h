#pragma once
#include "pantrova/hub/hub_reply.h"

// The refusals of the transport, word for word; the store's own come from the store.
namespace pantrova::hub::errors {

inline HubError unreadable() { return {400, "The request could not be read", std::nullopt}; }
inline HubError tooLarge() { return {413, "Too large", std::nullopt}; }
inline HubError notSetUp() {
  return {503, "The hub is not set up yet: open the counter once while online", std::nullopt};
}
inline HubError clockOff() { return {401, "The device clock is off, or the request is old", std::nullopt}; }
inline HubError notADevice() { return {401, "Not a device of this outlet", std::nullopt}; }
inline HubError notFound() { return {404, "Not found", std::nullopt}; }
inline HubError invalidJson() { return {400, "The request is not valid JSON", std::nullopt}; }

}  // namespace pantrova::hub::errors
