#pragma once
// The printers installed in the operating system: raw jobs and the list.
// CUPS on Linux, the Windows spooler on Windows. Implementations report which
// step failed and the system's own error text; the printing layer words the
// cashier's sentence, so both platforms answer the same messages.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pantrova::platform {

struct InstalledPrinter {
  std::string name;
  bool isDefault = false;
};

// The step of a raw job that failed, in the order they run.
enum class SpoolStep { OpenPrinter, StartJob, StartPage, SendData };

struct SpoolFailure {
  SpoolStep step = SpoolStep::OpenPrinter;
  std::string reason;  // the system's description of the error
};

struct PrinterEnumeration {
  std::vector<InstalledPrinter> printers;  // in the system's order
  std::optional<std::string> failureReason;  // set: the system could not list them
};

class OsPrinters {
 public:
  virtual ~OsPrinters() = default;
  // One raw job of one page holding exactly `bytes` (empty is a valid job).
  [[nodiscard]] virtual std::optional<SpoolFailure> printRaw(const std::string& printerName,
                                                             std::string_view bytes) = 0;
  [[nodiscard]] virtual PrinterEnumeration listPrinters() = 0;
};

// The implementation of the platform the host is built for.
std::unique_ptr<OsPrinters> makeOsPrinters();

}  // namespace pantrova::platform
