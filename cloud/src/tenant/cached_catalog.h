#pragma once
// OutletCatalog that keeps each outlet's data and engine model until the
// outlet's record or menu version changes.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/outlet_catalog.h"

namespace pantrova::cloud::tenant {

class CachedCatalog final : public kernel::OutletCatalog {
 public:
  std::shared_ptr<const kernel::OutletData> outlet(store::Transaction& tx, const std::string& outletId) override;
  nlohmann::json settings(store::Transaction& tx, const std::string& outletId) override;

 private:
  struct Entry {
    std::int64_t version = -1;
    std::int64_t menuVersion = -1;
    std::shared_ptr<const kernel::OutletData> data;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

// The engine is the judge of stored outlet data: the changed settings among
// `changedNames` with which it would refuse to load the outlet (nothing when
// it loads; every changed one when only their combination fails).
std::vector<std::string> settingsTheEngineRefuses(store::Transaction& tx, const std::string& outletId,
                                                  const nlohmann::json& current, const nlohmann::json& changed,
                                                  const std::vector<std::string>& changedNames);

}  // namespace pantrova::cloud::tenant
