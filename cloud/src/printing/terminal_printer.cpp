/*
 * Follows the call's device to its terminal record and reads the assigned printer there; without a
 * device or a known terminal there is no assignment.
 */
#include "printing/terminal_printer.h"

#include "auth/terminals.h"
#include "kernel/record_fields.h"

namespace pantrova::cloud::printing {

std::optional<std::string> assignedPrinterOf(const kernel::Call& call, store::Transaction& tx) {
  if (!call.device) return std::nullopt;
  const auto terminal = auth::terminalOf(tx, call.outletId, call.device->terminalId);
  if (!terminal) return std::nullopt;
  return kernel::textField(*terminal, "assignedPrinterId");
}

}  // namespace pantrova::cloud::printing
