/*
 * Numbers models from 1 upwards without reusing a released number. A pointer from find is only
 * borrowed: the map's share ends with remove.
 */
#include "outlet_handles.h"

namespace pantrova::wasm {

int OutletHandles::add(std::shared_ptr<const engine::OutletModel> model) {
  const int handle = next_++;
  models_.emplace(handle, std::move(model));
  return handle;
}

const engine::OutletModel* OutletHandles::find(int handle) const {
  const auto it = models_.find(handle);
  return it == models_.end() ? nullptr : it->second.get();
}

void OutletHandles::remove(int handle) { models_.erase(handle); }

}  // namespace pantrova::wasm
