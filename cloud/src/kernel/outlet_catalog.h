#pragma once
// The outlet data as GET /bootstrap gives it, and the engine's model of it,
// loaded once per menu version.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/outlet_model.h"
#include "store/database.h"

namespace pantrova::cloud::kernel {

struct OutletData {
  std::string outletId;
  std::string menuVersion;
  nlohmann::json bootstrap;  // without serverTime
  std::shared_ptr<const engine::OutletModel> model;
};

class OutletCatalog {
 public:
  virtual ~OutletCatalog() = default;
  // Throws http::ApiError NOT_FOUND for an unknown outlet.
  virtual std::shared_ptr<const OutletData> outlet(store::Transaction& tx, const std::string& outletId) = 0;
  // The outlet's settings record (versioned), as GET /outlet gives its `settings`.
  virtual nlohmann::json settings(store::Transaction& tx, const std::string& outletId) = 0;
};

}  // namespace pantrova::cloud::kernel
