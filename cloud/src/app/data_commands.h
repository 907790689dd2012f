#pragma once
// The subcommands that work on the data folder instead of serving it (also
// while the service runs on it): a pairing code, an outlet setting, a
// feature of the tenant. Each prints its result and returns the exit status.
#include "app/options.h"
#include "store/database.h"

namespace pantrova::cloud::app {

// The outlet a subcommand works on: --outlet, else the one a counter pairs to by default.
std::string commandOutlet(store::Transaction& tx, const Options& options);

int printPairingCode(const Options& options);
int changeSetting(const Options& options);
int changeFeature(const Options& options);

}  // namespace pantrova::cloud::app
