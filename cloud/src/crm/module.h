/*
 * Declares the guest module and the function that registers its routes.
 */
#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::crm {

kernel::Module module();
void addCustomerRoutes(kernel::Router& router);

}  // namespace pantrova::cloud::crm
