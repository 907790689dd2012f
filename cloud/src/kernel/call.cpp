#include "kernel/call.h"

#include <algorithm>

namespace pantrova::cloud::kernel {

bool Staff::has(const std::string& permission) const {
  return isOwner || std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

}  // namespace pantrova::cloud::kernel
