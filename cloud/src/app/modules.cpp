/*
 * Lists the modules in one fixed order, which decides the order of their migrations and of their
 * route registration; a module left out gets neither tables nor routes.
 */
#include "app/modules.h"

#include "approvals/module.h"
#include "auth/module.h"
#include "billing/module.h"
#include "crm/module.h"
#include "floor/module.h"
#include "hotel/module.h"
#include "orders/module.h"
#include "printing/module.h"
#include "staff/module.h"
#include "tenant/module.h"

namespace pantrova::cloud::app {

std::vector<kernel::Module> allModules() {
  return {
      auth::module(),
      tenant::module(),
      staff::module(),
      approvals::module(),
      printing::module(),
      hotel::module(),
      billing::module(),
      crm::module(),
      orders::module(),
      floor::module(),
  };
}

}  // namespace pantrova::cloud::app
