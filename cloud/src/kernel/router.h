#pragma once
// Routes under /api/v1: a method, a pattern with {name} segments, who may
// call it, and the handler. The router checks the credentials before the
// handler runs.
#include <functional>
#include <memory>
#include <string>

#include "http/request.h"
#include "kernel/call.h"

namespace pantrova::cloud::kernel {

enum class Access {
  Public,  // no credentials (pairing)
  Device,  // X-Device-Token of a paired device
  Staff,   // device token + access token of a staff session on that device,
           // and X-Outlet-Id naming the device's outlet
};

using Handler = std::function<http::Response(Call&)>;

class Router {
 public:
  virtual ~Router() = default;
  virtual void add(http::Method method, const std::string& pattern, Access access, Handler handler) = 0;
};

}  // namespace pantrova::cloud::kernel
