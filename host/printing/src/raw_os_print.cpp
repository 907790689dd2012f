/*
 * Prints to the system's installed printers and lists them through a platform::OsPrinters, turning
 * each failure into a sentence for the cashier. A print goes through decoding, the name check and
 * the spooler in that order and stops at the first failure. The overloads without a printers
 * argument make the platform's own object for that one call.
 */
#include "pantrova/printing/raw_print.h"
#include "print_data.h"
#include "print_messages.h"
#include "printer_name_check.h"

namespace pantrova::printing {

PrintFailure printRawOs(platform::OsPrinters& printers, const std::string& printerName,
                        std::string_view dataBase64) {
  auto data = internal::decodePrintData(dataBase64);
  if (const auto* fault = std::get_if<internal::DataFault>(&data)) {
    return internal::damagedDataMessage(fault->reason);
  }
  // Answered as a failed OpenPrinter step, so the sentence says the printer is not installed.
  if (internal::holdsControlCharacter(printerName)) {
    return internal::spoolFailureMessage(printerName, {platform::SpoolStep::OpenPrinter,
                                                       std::string(internal::kControlCharacterReason)});
  }
  if (auto failure = printers.printRaw(printerName, std::get<std::string>(data))) {
    return internal::spoolFailureMessage(printerName, *failure);
  }
  return std::nullopt;
}

PrintFailure printRawOs(const std::string& printerName, std::string_view dataBase64) {
  return printRawOs(*platform::makeOsPrinters(), printerName, dataBase64);
}

PrinterList listOsPrinters(platform::OsPrinters& printers) {
  platform::PrinterEnumeration found = printers.listPrinters();
  if (found.failureReason) return {{}, internal::listingFailedMessage(*found.failureReason)};
  return {std::move(found.printers), std::nullopt};
}

PrinterList listOsPrinters() { return listOsPrinters(*platform::makeOsPrinters()); }

}  // namespace pantrova::printing
