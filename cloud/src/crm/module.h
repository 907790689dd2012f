#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::crm {

app::Module module();
void addCustomerRoutes(http::Router& router);

}  // namespace pantrova::cloud::crm
