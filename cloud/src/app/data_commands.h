#pragma once
// The subcommands that work on the data folder instead of serving it (also
// while the service runs on it): a pairing code, an outlet setting, a
// feature of the tenant. Each prints its result and returns the exit status.
#include "app/options.h"

namespace pantrova::cloud::app {

int printPairingCode(const Options& options);
int changeSetting(const Options& options);
int changeFeature(const Options& options);

}  // namespace pantrova::cloud::app
