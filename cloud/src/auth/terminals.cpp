/*
 * Keeps each terminal as JSON text beside its id and outlet, so a lookup must match both columns
 * before the record is parsed.
 */
#include "auth/terminals.h"

namespace pantrova::cloud::auth {

std::optional<nlohmann::json> terminalOf(store::Transaction& tx, const std::string& outletId,
                                         const std::string& terminalId) {
  auto& query = tx.prepare("SELECT record FROM auth_terminals WHERE id = ? AND outlet_id = ?");
  query.bind(1, terminalId).bind(2, outletId);
  if (!query.step()) return std::nullopt;
  // Parsing without exceptions gives an unreadable record the same empty answer as an unknown
  // terminal.
  auto record = nlohmann::json::parse(query.text(0), nullptr, false);
  if (record.is_discarded()) return std::nullopt;
  return record;
}

void addTerminal(store::Transaction& tx, const std::string& outletId, const nlohmann::json& terminal) {
  // A terminal without a text id throws here, before the insert runs.
  tx.prepare("INSERT INTO auth_terminals (id, outlet_id, record) VALUES (?, ?, ?)")
      .bind(1, terminal.at("id").get<std::string>())
      .bind(2, outletId)
      .bind(3, terminal.dump())
      .run();
}

}  // namespace pantrova::cloud::auth
