#pragma once
// Outlet models loaded from JavaScript, named by small integer handles so that
// a handle used after its release is an error rather than a dangling pointer.
#include <map>
#include <memory>

#include "pantrova/engine/json_api.h"

namespace pantrova::wasm {

class OutletHandles {
 public:
  int add(std::shared_ptr<const engine::OutletModel> model);
  // Null when the handle was never given or has been released.
  const engine::OutletModel* find(int handle) const;
  void remove(int handle);

 private:
  std::map<int, std::shared_ptr<const engine::OutletModel>> models_;
  int next_ = 1;
};

}  // namespace pantrova::wasm
