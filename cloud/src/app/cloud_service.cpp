/*
 * Puts the service together and runs its life cycle. The database is opened and seeded first, then
 * handed to CloudService, which wires hub, watch, relay, routes and server around it. Requests
 * enter through the server's callbacks and go to the front door, while WebSocket streams go to the
 * hub. start, stop and wait are called in that order.
 */
#include "app/cloud_service.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/modules.h"
#include "app/seeding.h"
#include "kernel/service_clock.h"
#include "http/limits.h"
#include "seed/seed_document.h"

namespace pantrova::cloud::app {
namespace {

// One of seed and seedFile must be set, which the caller checks; options.seed is dereferenced
// without a test.
nlohmann::json seedDocument(const Options& options) {
  if (options.seedFile) {
    std::ifstream in(*options.seedFile);
    // With exceptions off, bad text comes back as discarded. A file that cannot be opened ends in
    // the same error.
    auto document = nlohmann::json::parse(in, nullptr, false);
    if (!in || document.is_discarded()) {
      throw std::invalid_argument("the seed file " + options.seedFile->string() + " is not readable JSON");
    }
    return document;
  }
  return seed::document(*options.seed);
}

// A quarter of the cores, from 1 to 4: 2 cores give 0, raised to 1. An unknown core count,
// reported as 0, also gives 1.
unsigned networkThreads() { return std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u); }

// Handlers mostly wait (on the write lock, on SQLite), so there are more of them than cores.
unsigned workerThreads(unsigned asked) {
  if (asked) return asked;
  // One core gives 8 threads, 8 cores give 32, and 32 cores are capped at 64.
  return std::clamp(4 * std::thread::hardware_concurrency(), 8u, 64u);
}

}  // namespace

std::unique_ptr<store::Database> openServiceDatabase(const Options& options) {
  auto modules = allModules();
  // The app's own migrations come first, then each module's in the order of allModules.
  auto migrations = appMigrations();
  for (const auto& module : modules) migrations.insert(migrations.end(), module.migrations.begin(), module.migrations.end());
  auto db = store::openDatabase(options.dataDir, migrations);
  if (options.seed || options.seedFile) {
    auto name = options.seed ? *options.seed : options.seedFile->filename().string();
    if (seedIfEmpty(*db, modules, name, seedDocument(options))) std::cout << "[cloud] seeded with " << name << std::endl;
  }
  return db;
}

// Members are built in the header's order, so services_ is given a reference to watch_ before
// watch_ exists. api_ likewise refers to routes_, which the body fills before start lets requests
// in.
CloudService::CloudService(const Options& options, std::unique_ptr<store::Database> db)
    : options_(options), db_(std::move(db)), hub_(*db_, &kernel::serviceNow),
      services_{*db_, watch_, catalog_, zones_, &kernel::serviceNow}, watch_(hub_), relay_(*db_, watch_),
      api_(services_, routes_), door_(api_, http::StaticFiles(options.uiDir)),
      server_({[this](const http::BeastRequest& request, const http::Target& target,
                      const std::string& clientAddress) { return door_.handle(request, target, clientAddress); },
               [this](const http::BeastRequest& request, const http::Target& target) {
                 return door_.answersAtOnce(request, target);
               },
               [this](http::beast::tcp_stream stream, http::BeastRequest request, http::Target target) {
                 hub_.accept(std::move(stream), std::move(request), std::move(target));
               }},
              networkThreads(), workerThreads(options.threads)) {
  services_.accessTokenTtl = options.accessTokenTtl;
  if (options.kitchenTimeLimit) services_.kitchenTimeLimit = *options.kitchenTimeLimit;
  for (const auto& module : allModules()) {
    if (module.addRoutes) module.addRoutes(routes_, services_);
  }
}

// The hub lets go of its sockets before the network loop that owns them goes.
CloudService::~CloudService() { hub_.forgetAll(); }

// Listening comes first, so the bound port is known even when port 0 let the system choose.
unsigned short CloudService::start() {
  auto port = server_.listen(options_.address, options_.port);
  server_.start();
  watch_.start(services_);
  relay_.start();
  return port;
}

// The live sockets close on the running loop, which owns them; only then
// does the loop stop. Entries still open at the deadline go while it exists.
void CloudService::stop() {
  // The event sources stop first, then new connections, so that closeAll is not chasing sockets
  // that are still arriving.
  relay_.stop();
  watch_.stop();
  server_.stopAccepting();
  hub_.closeAll();
  hub_.waitUntilClosed(http::kLiveCloseOnStopDeadline);
  server_.stop();
}

void CloudService::wait() {
  server_.wait();
  hub_.forgetAll();
}

}  // namespace pantrova::cloud::app
