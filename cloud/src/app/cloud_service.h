#pragma once
// The running service: database, live hub, outlet catalog, routes and the
// HTTP server, put together from the command line.
#include <memory>

#include "app/api_dispatcher.h"
#include "app/front_door.h"
#include "app/options.h"
#include "floor/food_delay_watch.h"
#include "http/server.h"
#include "kernel/route_table.h"
#include "live/event_relay.h"
#include "live/live_hub.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "store/database.h"
#include "tenant/cached_catalog.h"

namespace pantrova::cloud::app {

// Opens the database with every family's tables and seeds it when asked.
std::unique_ptr<store::Database> openServiceDatabase(const Options& options);

class CloudService {
 public:
  CloudService(const Options& options, std::unique_ptr<store::Database> db);
  ~CloudService();
  unsigned short start();  // listening when it returns; the bound port
  void stop();
  void wait();

 private:
  Options options_;
  engine::SystemTimeZones zones_;
  std::unique_ptr<store::Database> db_;
  live::LiveHub hub_;
  tenant::CachedCatalog catalog_;
  kernel::Services services_;  // its events go through watch_ to hub_
  floor::FoodDelayWatch watch_;
  live::EventRelay relay_;
  kernel::RouteTable routes_;
  ApiDispatcher api_;
  FrontDoor door_;
  http::Server server_;
};

}  // namespace pantrova::cloud::app
