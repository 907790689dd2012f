#pragma once
// Installed printers through the local CUPS scheduler (CUPS_SERVER and
// client.conf choose which one, as for every CUPS client).
#include "pantrova/platform/os_printers.h"

namespace pantrova::platform {

class CupsPrinters final : public OsPrinters {
 public:
  std::optional<SpoolFailure> printRaw(const std::string& printerName, std::string_view bytes) override;
  PrinterEnumeration listPrinters() override;
};

}  // namespace pantrova::platform
