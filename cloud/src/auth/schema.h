#pragma once
// The tables of tenants, roles, staff, terminals and every credential.
#include <vector>

#include "store/database.h"

namespace pantrova::cloud::auth {

std::vector<store::Migration> migrations();

}  // namespace pantrova::cloud::auth
