#pragma once
// The host's raw print commands. Each blocks until done (run them on a worker
// thread), never throws, and answers either success or one sentence for the
// cashier. The bytes are passed through untouched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pantrova/platform/os_printers.h"

namespace pantrova::printing {

using platform::InstalledPrinter;

// none = printed; otherwise the failure sentence.
using PrintFailure = std::optional<std::string>;

struct [[nodiscard]] PrinterList {
  std::vector<InstalledPrinter> printers;  // in the system's order
  std::optional<std::string> failure;      // set: listing failed, printers is empty
};

// Sends the bytes to host:port over one TCP connection. `timeoutMs` limits the
// connect and every send, clamped to 500..30000 ms (0 means 500).
PrintFailure printRawTcp(const std::string& host, std::uint16_t port, std::string_view dataBase64,
                         std::uint32_t timeoutMs);

// One raw job named "POS receipt" on an installed printer.
PrintFailure printRawOs(const std::string& printerName, std::string_view dataBase64);
PrintFailure printRawOs(platform::OsPrinters& printers, const std::string& printerName,
                        std::string_view dataBase64);

PrinterList listOsPrinters();
PrinterList listOsPrinters(platform::OsPrinters& printers);

// The answer of a command whose worker task ended abnormally.
std::string printTaskStoppedMessage(std::string_view reason);

}  // namespace pantrova::printing
