/*
 * Defines the tables for outlets and their menu members. An applied id is skipped at the next
 * start, so a later schema change needs a new entry with its own id.
 */
#include "tenant/schema.h"

namespace pantrova::cloud::tenant {

std::vector<store::Migration> migrations() {
  return {{"tenant-001-outlets", R"sql(
CREATE TABLE tenant_outlets (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL, profile TEXT NOT NULL, settings TEXT NOT NULL,
  version INTEGER NOT NULL DEFAULT 1, business_date TEXT NOT NULL, menu_version INTEGER NOT NULL DEFAULT 1);
CREATE TABLE tenant_outlet_members (
  outlet_id TEXT NOT NULL REFERENCES tenant_outlets(id), member TEXT NOT NULL, content TEXT NOT NULL,
  PRIMARY KEY (outlet_id, member));
)sql"}};
}

}  // namespace pantrova::cloud::tenant
