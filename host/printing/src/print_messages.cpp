/*
 * Builds the sentences shown when printing or listing printers fails. Each function sets fixed
 * words around the caller's host, printer name or reason, which go in unchanged, and returns a
 * string that owns its text. Only the spooler message branches, on the step that failed.
 */
#include "print_messages.h"

#include "pantrova/printing/raw_print.h"

namespace pantrova::printing {
namespace internal {
namespace {

// Copies the parts at once, so a view of a temporary, such as a port number made by
// std::to_string, need only live until the call returns.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string_view spoolStepText(platform::SpoolStep step) {
  switch (step) {
    case platform::SpoolStep::StartJob: return "starting the job failed";
    case platform::SpoolStep::StartPage: return "starting the page failed";
    case platform::SpoolStep::SendData: return "sending the data failed";
    // spoolFailureMessage words this step itself and does not ask for a text here.
    case platform::SpoolStep::OpenPrinter: break;
  }
  return "";
}

}  // namespace

std::string damagedDataMessage(std::string_view reason) {
  return joined({"The print data is damaged: ", reason});
}

std::string addressNotValidMessage(std::string_view host, std::string_view reason) {
  return joined({"Printer address ", host, " is not valid: ", reason});
}

std::string printerNotFoundMessage(std::string_view host) { return joined({"Printer ", host, " was not found"}); }

std::string noAnswerMessage(std::string_view host, std::uint16_t port, std::string_view reason) {
  return joined({"Printer ", host, ":", std::to_string(port), " did not answer: ", reason});
}

std::string sendingFailedMessage(std::string_view host, std::string_view reason) {
  return joined({"Sending to printer ", host, " failed: ", reason});
}

std::string spoolFailureMessage(std::string_view printerName, const platform::SpoolFailure& failure) {
  // A failed open has its own sentence, with the system's reason after the colon. Later steps name
  // the step and put the reason in brackets, as in: Printer "Bar": sending the data failed
  // (offline).
  if (failure.step == platform::SpoolStep::OpenPrinter) {
    return joined({"Printer \"", printerName, "\" is not installed: ", failure.reason});
  }
  return joined({"Printer \"", printerName, "\": ", spoolStepText(failure.step), " (", failure.reason, ")"});
}

std::string listingFailedMessage(std::string_view reason) {
  return joined({"The installed printers could not be listed: ", reason});
}

}  // namespace internal

std::string printTaskStoppedMessage(std::string_view reason) {
  return internal::joined({"The print task stopped: ", reason});
}

}  // namespace pantrova::printing
