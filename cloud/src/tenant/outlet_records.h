#pragma once
// The stored outlet: its record (profile, settings, business date, version)
// and the menu members of its outlet data.
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::tenant {

// The members of the outlet data that this family stores, as the seed names them.
inline constexpr const char* kMenuMembers[] = {"items",   "categories", "modifierGroups", "taxGroups",
                                               "channelPrices", "schedules", "offers", "zones",
                                               "tables",  "buffetPackages", "stations"};

struct OutletVersions {
  std::string tenantId;
  std::int64_t version = 0;      // of the outlet record (settings, business date)
  std::int64_t menuVersion = 0;  // of the menu members
};

// NOT_FOUND for an unknown outlet.
OutletVersions outletVersions(store::Transaction& tx, const std::string& outletId);
// The outlet record as GET /outlet gives it.
nlohmann::json outletRecord(store::Transaction& tx, const std::string& outletId);
// {member: [...]} of every menu member.
nlohmann::json menuMembers(store::Transaction& tx, const std::string& outletId);
// {name, logoUrl} of the outlet's tenant.
nlohmann::json tenantSummary(store::Transaction& tx, const std::string& tenantId);

// Replaces the settings when `expectedVersion` is current (else STALE_VERSION); bumps the version.
void saveSettings(store::Transaction& tx, const std::string& outletId, const nlohmann::json& settings,
                  std::int64_t expectedVersion);
// Moves the outlet to a new business date (the day-end close); bumps the version.
void setBusinessDate(store::Transaction& tx, const std::string& outletId, const std::string& businessDate);

}  // namespace pantrova::cloud::tenant
