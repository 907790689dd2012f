/*
 * Bundles the migrations, seeding and routes of the outlet; the route setup needs no services.
 */
#include "tenant/module.h"

#include "tenant/outlet_routes.h"
#include "tenant/schema.h"
#include "tenant/seed_outlets.h"

namespace pantrova::cloud::tenant {

app::Module module() {
  return {"tenant", migrations(), seedOutlets, [](http::Router& router, app::Services&) { addOutletRoutes(router); }};
}

}  // namespace pantrova::cloud::tenant
