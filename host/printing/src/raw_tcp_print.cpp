#include "pantrova/platform/tcp_socket.h"
#include "pantrova/printing/raw_print.h"
#include "print_data.h"
#include "print_limits.h"
#include "print_messages.h"
#include "printer_name_check.h"

namespace pantrova::printing {

PrintFailure printRawTcp(const std::string& host, std::uint16_t port, std::string_view dataBase64,
                         std::uint32_t timeoutMs) {
  namespace in = internal;
  auto data = in::decodePrintData(dataBase64);
  if (const auto* fault = std::get_if<in::DataFault>(&data)) return in::damagedDataMessage(fault->reason);

  // The resolver reads the name as a C string: a NUL would cut it short and
  // print to another address than the one the caller named.
  if (in::holdsControlCharacter(host)) return in::addressNotValidMessage(host, in::kControlCharacterReason);
  auto lookup = platform::firstAddress(host, port);
  if (const auto* failed = std::get_if<platform::LookupFailed>(&lookup)) {
    return in::addressNotValidMessage(host, failed->reason);
  }
  if (std::holds_alternative<platform::NoAddress>(lookup)) return in::printerNotFoundMessage(host);

  const auto limit = in::clampedPrintTimeLimit(timeoutMs);
  auto connected = platform::TcpConnection::connect(std::get<platform::SocketAddress>(lookup), limit);
  if (const auto* reason = std::get_if<std::string>(&connected)) return in::noAnswerMessage(host, port, *reason);
  // Closed at once when this returns: nothing is read back from the printer.
  auto& printer = std::get<platform::TcpConnection>(connected);

  // A failure to set the limit is answered as the bare system text.
  if (auto reason = printer.setSendLimit(limit)) return reason;
  if (auto reason = printer.sendAll(std::get<std::string>(data))) return in::sendingFailedMessage(host, *reason);
  return std::nullopt;
}

}  // namespace pantrova::printing
