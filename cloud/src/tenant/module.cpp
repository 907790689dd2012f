/*
 * Joins the outlet tables, their seeding and the outlet routes into one module for the kernel.
 */
#include "tenant/module.h"

#include "tenant/outlet_routes.h"
#include "tenant/schema.h"
#include "tenant/seed_outlets.h"

namespace pantrova::cloud::tenant {

kernel::Module module() {
  return {"tenant", migrations(), seedOutlets, [](kernel::Router& router, kernel::Services&) { addOutletRoutes(router); }};
}

}  // namespace pantrova::cloud::tenant
