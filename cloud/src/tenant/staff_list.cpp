/*
 * Lists active staff of the outlet's tenant, sorted by name; an unknown outlet gives an empty
 * array.
 */
#include "tenant/staff_list.h"

namespace pantrova::cloud::tenant {

nlohmann::json staffOfOutletList(store::Transaction& tx, const std::string& outletId) {
  // An empty `outlet_ids` array means every outlet of the tenant, while ["o2"] admits its holder
  // to o2 only.
  auto& query = tx.prepare(
      "SELECT s.id, s.name, s.role_id, r.name FROM auth_staff s JOIN auth_roles r ON r.id = s.role_id "
      "JOIN tenant_outlets o ON o.id = ? AND o.tenant_id = s.tenant_id WHERE s.is_active = 1 AND "
      "(json_array_length(s.outlet_ids) = 0 OR EXISTS (SELECT 1 FROM json_each(s.outlet_ids) WHERE value = o.id)) "
      "ORDER BY s.name");
  query.bind(1, outletId);
  auto staff = nlohmann::json::array();
  while (query.step()) {
    staff.push_back({{"id", query.text(0)}, {"name", query.text(1)}, {"roleId", query.text(2)},
                     {"roleName", query.text(3)}, {"isActive", true}});
  }
  return staff;
}

}  // namespace pantrova::cloud::tenant
