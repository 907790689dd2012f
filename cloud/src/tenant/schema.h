#pragma once
#include <vector>

#include "store/database.h"

namespace pantrova::cloud::tenant {

// The outlets (record, settings, business date, versions) and their menu members.
std::vector<store::Migration> migrations();

}  // namespace pantrova::cloud::tenant
