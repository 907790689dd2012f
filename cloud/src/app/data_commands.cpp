/*
 * Runs one-off changes directly on the data folder. Each command opens the database as the service
 * does, works in a single write transaction and prints after that transaction has returned. A
 * throw inside the transaction therefore leaves no result printed. The exit status goes back
 * through main.
 */
#include "app/data_commands.h"

#include <iostream>

#include "app/cloud_service.h"
#include "auth/feature_flags.h"
#include "auth/pairing.h"
#include "http/api_error.h"
#include "kernel/service_clock.h"
#include "tenant/outlet_records.h"
#include "tenant/settings_store.h"

namespace pantrova::cloud::app {
namespace {

using nlohmann::json;

// A value as JSON (10, true, null, "text"), else the text itself (BROWSER).
json typedValue(const std::string& text) {
  // Text that is itself valid JSON needs its own quotes to stay text: 10 becomes a number, "10"
  // with the quotes a string.
  json value = json::parse(text, nullptr, false);
  return value.is_discarded() ? json(text) : value;
}

}  // namespace

// Takes the transaction because the default outlet is looked up in the database.
std::string commandOutlet(store::Transaction& tx, const Options& options) {
  return options.outletId ? *options.outletId : auth::defaultOutlet(tx);
}

int printPairingCode(const Options& options) {
  auto db = openServiceDatabase(options);
  std::string code;
  db->write([&](store::Transaction& tx) {
    code = auth::createPairingCode(tx, {options.outletId, options.terminalId, options.pairingCodeValidFor},
                                   kernel::serviceNow());
  });
  std::cout << code << std::endl;
  return 0;
}

// The same checks as PUT /outlet/settings, on the latest version.
int changeSetting(const Options& options) {
  auto db = openServiceDatabase(options);
  json settings;
  try {
    db->write([&](store::Transaction& tx) {
      const std::string outletId = commandOutlet(tx, options);
      // The version is read in the same transaction that saves, so a running service cannot change
      // it in between.
      const json body = {{"version", tenant::outletVersions(tx, outletId).version},
                         {options.changedName, typedValue(options.changedValue)}};
      settings = tenant::saveSettingsChange(tx, outletId, body).at("settings");
    });
  } catch (const http::ApiError& refused) {
    std::cerr << "pantrova-cloud: " << refused.what();
    if (refused.details().is_object() && !refused.details().empty()) std::cerr << " " << refused.details().dump();
    std::cerr << "\n";
    return 1;
  }
  // Shows the value from the returned settings, not the text as typed.
  std::cout << options.changedName << " = " << settings.at(options.changedName).dump() << std::endl;
  return 0;
}

int changeFeature(const Options& options) {
  auto db = openServiceDatabase(options);
  json flags;
  db->write([&](store::Transaction& tx) {
    // Anything but "on" would switch the flag off; parseOptions has already refused values other
    // than on and off.
    flags = auth::setFeatureFlag(tx, commandOutlet(tx, options), options.changedName, options.changedValue == "on");
  });
  std::cout << options.changedName << " = " << (flags.at(options.changedName).get<bool>() ? "on" : "off") << std::endl;
  return 0;
}

}  // namespace pantrova::cloud::app
