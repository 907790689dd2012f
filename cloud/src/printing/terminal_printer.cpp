#include "printing/terminal_printer.h"

#include "printing/json_fields.h"

namespace pantrova::cloud::printing {

// The terminal records are the sign-in family's (auth_terminals); this reads
// the one member printing needs.
std::optional<std::string> assignedPrinterOf(const app::Call& call, store::Transaction& tx) {
  if (!call.device) return std::nullopt;
  auto& query = tx.prepare("SELECT record FROM auth_terminals WHERE id = ? AND outlet_id = ?");
  query.bind(1, std::string_view(call.device->terminalId)).bind(2, std::string_view(call.outletId));
  if (!query.step()) return std::nullopt;
  const auto terminal = nlohmann::json::parse(query.text(0), nullptr, false);
  return textField(terminal, "assignedPrinterId");
}

}  // namespace pantrova::cloud::printing
