/*
 * Registers three printing commands as thin adapters: each calls the printing library and turns
 * the result into an answer. The two print commands share a queue, a stopped message and their own
 * size and time limits, and each gives a key that tells printers apart. Listing the printers has a
 * queue of its own and no key.
 */
#include "commands/print_commands.h"

#include "pantrova/printing/raw_print.h"

namespace pantrova::host {

namespace {

// A failure that is set holds the sentence for the page; an empty one means success.
CommandAnswer answerOf(const printing::PrintFailure& failure) {
  return failure ? CommandAnswer::failure(*failure) : CommandAnswer::success();
}

// dispatchCommand has checked the arguments against the registered list, so the names and types
// read here must match that list.
CommandAnswer printRawTcp(const CommandArgs& args) {
  return answerOf(printing::printRawTcp(args.text("host"), args.u16("port"), args.text("dataBase64"),
                                        args.u32("timeoutMs")));
}

CommandAnswer printRawOs(const CommandArgs& args) {
  return answerOf(printing::printRawOs(args.text("printerName"), args.text("dataBase64")));
}

CommandAnswer listOsPrinters(const CommandArgs&) {
  const printing::PrinterList list = printing::listOsPrinters();
  if (list.failure) return CommandAnswer::failure(*list.failure);
  // Made an array at once, so that no printers reach the page as [] and not as null.
  nlohmann::json printers = nlohmann::json::array();
  for (const auto& printer : list.printers) {
    printers.push_back({{"name", printer.name}, {"isDefault", printer.isDefault}});
  }
  return CommandAnswer::success(std::move(printers));
}

// Prints to one printer wait for each other; the spooler's queues and the
// network printers' names never share a key.
std::string networkPrinterKey(const CommandArgs& args) {
  // Host "kitchen" with port 9100 gives "tcp kitchen 9100"; another port on that host is another
  // key.
  return "tcp " + args.text("host") + " " + std::to_string(args.u16("port"));
}

std::string installedPrinterKey(const CommandArgs& args) { return "os " + args.text("printerName"); }

}  // namespace

void registerPrintCommands(CommandRegistry& registry) {
  // The marker takes the place of a reason here, and runGuarded later puts the exception's text
  // where it stands.
  const std::string stopped = printing::printTaskStoppedMessage("{reason}");
  registry.add({.name = "print_raw_tcp",
                .args = {{"host", ArgType::Text},
                         {"port", ArgType::UInt16},
                         {"dataBase64", ArgType::Text},
                         {"timeoutMs", ArgType::UInt32}},
                .handler = printRawTcp,
                .stoppedMessage = stopped,
                .queue = kPrintQueue,
                .queueKey = networkPrinterKey,
                .argumentsLimit = kPrintArgumentsLimitBytes,
                .answerWithin = kPrintAnswerWithin});
  registry.add({.name = "print_raw_os",
                .args = {{"printerName", ArgType::Text}, {"dataBase64", ArgType::Text}},
                .handler = printRawOs,
                .stoppedMessage = stopped,
                .queue = kPrintQueue,
                .queueKey = installedPrinterKey,
                .argumentsLimit = kPrintArgumentsLimitBytes,
                .answerWithin = kPrintAnswerWithin});
  registry.add({.name = "list_os_printers",
                .args = {},
                .handler = listOsPrinters,
                .stoppedMessage = stopped,
                .queue = kPrinterListQueue});
}

}  // namespace pantrova::host
