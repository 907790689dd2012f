/*
 * Turns a sign-in body into a secret, finds the staff member it belongs to and loads that member's
 * record. The intended path is signInSecretFrom, staffOfOutlet for the candidates, identify, then
 * loadStaff with the id found. identify works on plain data without a transaction, so the slow
 * hash checks can run after the candidates' read has ended. loadStaff tests is_active again, so
 * somebody switched off between the two reads yields nothing.
 */
#include "auth/staff_directory.h"

#include <algorithm>
#include <cctype>

#include "auth/secrets.h"
#include "http/api_error.h"

namespace pantrova::cloud::auth {

using nlohmann::json;

SignInSecret signInSecretFrom(const kernel::RequestBody& body) {
  if (auto card = body.textField("rfidUid")) {
    // An empty card value, or one over 128 bytes, is not refused here: it falls through, so a
    // valid PIN in the same body still counts.
    if (!card->empty() && card->size() <= 128) return {true, *card};
  }
  if (auto found = body.textField("pin")) {
    const std::string& pin = *found;
    if (pin.size() == 4 && std::all_of(pin.begin(), pin.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return {false, pin};
    }
  }
  throw http::validationFailed("Type a 4-digit PIN or tap a staff card.", {{"pin", "Type a 4-digit PIN."}});
}

std::vector<StaffCredential> staffOfOutlet(store::Transaction& tx, const std::string& tenantId,
                                           const std::string& outletId) {
  auto& query = tx.prepare(
      "SELECT id, pin_hash, card_hash, outlet_ids FROM auth_staff WHERE tenant_id = ? AND is_active = 1 "
      "ORDER BY id");
  query.bind(1, tenantId);
  std::vector<StaffCredential> staff;
  while (query.step()) {
    auto outlets = json::parse(query.text(3));
    // An empty outlet list means the member may work at every outlet of the tenant.
    bool allowed = outlets.empty() || std::find(outlets.begin(), outlets.end(), outletId) != outlets.end();
    if (!allowed) continue;
    staff.push_back({query.text(0), query.isNull(1) ? std::nullopt : std::optional(query.text(1)),
                     query.isNull(2) ? std::nullopt : std::optional(query.text(2))});
  }
  return staff;
}

std::optional<std::string> identify(const std::vector<StaffCredential>& staff, const SignInSecret& secret) {
  for (const auto& person : staff) {
    // A member without a hash of this kind is skipped. The first match wins, in the id order of
    // staffOfOutlet.
    const auto& stored = secret.isCard ? person.cardHash : person.pinHash;
    if (stored && verifySlowHash(secret.value, *stored)) return person.userId;
  }
  return std::nullopt;
}

std::optional<kernel::Staff> loadStaff(store::Transaction& tx, const std::string& userId) {
  auto& query = tx.prepare(
      "SELECT s.id, s.name, r.name, r.permissions, r.max_discount_hundredths, r.is_owner "
      "FROM auth_staff s JOIN auth_roles r ON r.id = s.role_id WHERE s.id = ? AND s.is_active = 1");
  query.bind(1, userId);
  if (!query.step()) return std::nullopt;
  kernel::Staff staff;
  staff.userId = query.text(0);
  staff.name = query.text(1);
  staff.role = query.text(2);
  staff.permissions = json::parse(query.text(3)).get<std::vector<std::string>>();
  // The column holds hundredths of a percent: 1250 becomes 12.5.
  staff.maxDiscountPct = static_cast<double>(query.integer(4)) / 100.0;
  staff.isOwner = query.integer(5) != 0;
  return staff;
}

}  // namespace pantrova::cloud::auth
