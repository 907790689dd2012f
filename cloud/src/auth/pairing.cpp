/*
 * Creates short pairing codes and later exchanges each for a device token. Creation stores the
 * hash of a code; pairing hashes what was typed, finds that row, marks it used, settles on a
 * terminal and inserts a device row. These steps share the caller's transaction and report
 * refusals by throwing. The code is marked used before later steps that may still throw, so it
 * stays usable after such a failure only if the caller rolls back.
 */
#include "auth/pairing.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "auth/limits.h"
#include "auth/secrets.h"
#include "auth/sessions.h"
#include "auth/terminals.h"
#include "http/api_error.h"
#include "kernel/record_id.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::auth {
namespace {

using nlohmann::json;

// A body that is no object, or a code that is absent or not a string, becomes an empty string and
// so fails the same shape test as a mistyped one. Letters must arrive in upper case: AB12CD
// passes, ab12cd does not.
std::string codeFrom(const json& body) {
  auto code = body.is_object() && body.contains("code") && body["code"].is_string() ? body["code"].get<std::string>()
                                                                                       : std::string();
  // The lambda takes unsigned char because isupper and isdigit are undefined for negative values,
  // which bytes of non-ASCII text can be where char is signed.
  bool wellFormed = code.size() == static_cast<std::size_t>(kPairingCodeLength) &&
                    std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isupper(c) || std::isdigit(c); });
  if (!wellFormed) {
    throw http::validationFailed("The pairing code has 6 letters or digits.", {{"code", "Enter the 6-character code."}});
  }
  return code;
}

// For optional details: an absent, empty or non-string field gives the fallback instead of failing
// the pairing, and long text is shortened to maxLength.
std::string textOr(const json& body, const char* name, const std::string& fallback, std::size_t maxLength) {
  if (!body.contains(name) || !body[name].is_string() || body[name].get<std::string>().empty()) return fallback;
  return std::string(text::firstCharacters(body[name].get<std::string>(), maxLength));
}

struct Redeemed {
  std::string outletId;
  std::optional<std::string> terminalId;
};

// Unknown, used and expired codes get separate errors. Used is tested before expired, so a code
// that is both is reported as used.
Redeemed redeemCode(store::Transaction& tx, const std::string& code, kernel::TimePoint now) {
  auto& query = tx.prepare("SELECT outlet_id, terminal_id, expires_at, used_at FROM auth_pairing_codes WHERE code_hash = ?");
  query.bind(1, tokenHash(code));
  if (!query.step()) {
    throw http::ApiError(400, "PAIRING_CODE_INVALID", "This pairing code is not valid. Check it or create a new one in Admin.");
  }
  if (!query.isNull(3)) {
    throw http::ApiError(400, "PAIRING_CODE_USED", "This pairing code was already used. Create a new one in Admin.");
  }
  // The expiry instant itself is already too late: with expires_at 600000, a call at 599999 passes
  // and one at 600000 is refused.
  if (query.integer(2) <= kernel::epochMillis(now)) {
    throw http::ApiError(400, "PAIRING_CODE_EXPIRED", "This pairing code has expired. Create a new one in Admin.");
  }
  Redeemed redeemed{query.text(0), query.isNull(1) ? std::nullopt : std::optional(query.text(1))};
  // This mark is what makes the code single-use, since the next attempt finds used_at filled.
  tx.prepare("UPDATE auth_pairing_codes SET used_at = ? WHERE code_hash = ?")
      .bind(1, kernel::epochMillis(now))
      .bind(2, tokenHash(code))
      .run();
  return redeemed;
}

// The named terminal, else a terminal of the outlet that no paired device
// uses, else a new one with the device's name.
json terminalFor(store::Transaction& tx, const Redeemed& redeemed, const std::string& deviceName, kernel::TimePoint now) {
  // The terminal id is bound twice. When the code names one, the IS NULL test is false and just
  // the id can match, even if a paired device uses that terminal. When it names none, comparing id
  // with NULL matches nothing in SQL, so the NOT EXISTS part decides and the lowest rowid wins.
  auto& query = tx.prepare(
      "SELECT record FROM auth_terminals t WHERE outlet_id = ? AND (id = ? OR (? IS NULL AND NOT EXISTS "
      "(SELECT 1 FROM auth_devices d WHERE d.terminal_id = t.id AND d.unpaired_at IS NULL))) ORDER BY rowid LIMIT 1");
  query.bind(1, redeemed.outletId).bind(2, redeemed.terminalId).bind(3, redeemed.terminalId);
  if (query.step()) return json::parse(query.text(0));
  // A new terminal is made just for codes that name none; a named one that is gone from this
  // outlet is an error.
  if (redeemed.terminalId) throw http::notFound("The terminal of this pairing code no longer exists.");
  json terminal = {{"id", kernel::newRecordId(now)}, {"name", deviceName}, {"assignedPrinterId", nullptr},
                   {"isPrintAgent", false}};
  addTerminal(tx, redeemed.outletId, terminal);
  return terminal;
}

}  // namespace

std::string defaultOutlet(store::Transaction& tx) {
  auto& query = tx.prepare("SELECT id FROM tenant_outlets ORDER BY id LIMIT 1");
  if (!query.step()) throw std::runtime_error("No outlet is set up yet: start the service once with --seed demo.");
  return query.text(0);
}

// The returned text is the one chance to show the code, as the row keeps its hash. The outlet is
// looked up first because the codes table has no foreign key that would reject an unknown one.
std::string createPairingCode(store::Transaction& tx, const PairingCodeRequest& request, kernel::TimePoint now) {
  auto outlet = request.outletId ? *request.outletId : defaultOutlet(tx);
  auto& known = tx.prepare("SELECT 1 FROM tenant_outlets WHERE id = ?");
  known.bind(1, outlet);
  if (!known.step()) throw std::runtime_error("There is no outlet " + outlet + ".");
  auto code = randomPairingCode();
  // A request can shorten the lifetime but not stretch it: 60 seconds stays 60 seconds, an hour is
  // cut to the 10 minutes of kPairingCodeLifetime.
  tx.prepare("INSERT INTO auth_pairing_codes (code_hash, outlet_id, terminal_id, expires_at) VALUES (?, ?, ?, ?)")
      .bind(1, tokenHash(code))
      .bind(2, outlet)
      .bind(3, request.terminalId)
      .bind(4, kernel::epochMillis(now + std::min(request.validFor, std::chrono::seconds(kPairingCodeLifetime))))
      .run();
  return code;
}

json pairDevice(store::Transaction& tx, const json& body, kernel::TimePoint now) {
  auto redeemed = redeemCode(tx, codeFrom(body), now);
  auto deviceName = textOr(body, "deviceName", "Counter POS", 60);
  auto terminal = terminalFor(tx, redeemed, deviceName, now);
  auto& outlet = tx.prepare(
      "SELECT o.tenant_id, json_extract(o.profile, '$.outletName'), t.name FROM tenant_outlets o "
      "JOIN auth_tenants t ON t.id = o.tenant_id WHERE o.id = ?");
  outlet.bind(1, redeemed.outletId);
  // The inner join also comes back empty when the outlet's tenant row is missing, so that case
  // ends here too.
  if (!outlet.step()) throw http::notFound("The outlet of this pairing code no longer exists.");
  json answer = {{"terminal", terminal}, {"outlet", {{"id", redeemed.outletId}, {"outletName", outlet.text(1)}}},
                 {"tenantName", outlet.text(2)}};
  auto tenantId = outlet.text(0);
  auto deviceToken = randomToken();
  tx.prepare(
        "INSERT INTO auth_devices (id, tenant_id, outlet_id, terminal_id, token_hash, name, platform, app_version, "
        "paired_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(1, kernel::newRecordId(now))
      .bind(2, tenantId)
      .bind(3, redeemed.outletId)
      .bind(4, terminal["id"].get<std::string>())
      .bind(5, tokenHash(deviceToken))
      .bind(6, deviceName)
      .bind(7, textOr(body, "platform", "web", 20))
      .bind(8, textOr(body, "appVersion", "", 40))
      .bind(9, kernel::epochMillis(now))
      .run();
  // The plain token leaves through this answer alone; the device row holds its hash.
  answer["deviceToken"] = deviceToken;
  return answer;
}

// The row stays, and with unpaired_at set it no longer keeps its terminal from being picked by
// terminalFor. A repeated call leaves the first unpairing time in place.
void unpairDevice(store::Transaction& tx, const std::string& deviceId, kernel::TimePoint now) {
  tx.prepare("UPDATE auth_devices SET unpaired_at = ? WHERE id = ? AND unpaired_at IS NULL")
      .bind(1, kernel::epochMillis(now))
      .bind(2, deviceId)
      .run();
  endSessionsOfDevice(tx, deviceId, now);
}

}  // namespace pantrova::cloud::auth
