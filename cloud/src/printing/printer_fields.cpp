/*
 * Checks a request for a new printer and builds the record from it in one pass. A wrong field
 * leaves a message under its own key in `problems` while the pass goes on, and the throw at the
 * end reports them together, so the half-filled record never reaches the caller. Whether the
 * failover printer exists needs the database and is left to createPrinter.
 */
#include "printing/printer_fields.h"

#include <regex>
#include <set>
#include <string>

#include "http/api_error.h"
#include "kernel/request_body.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::printing {
namespace {

constexpr std::size_t kMaxNameLength = 60;
constexpr std::size_t kMaxAddressLength = 200;
constexpr int kDefaultPort = 9100;

nlohmann::json optionalText(const std::string& text) { return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text); }

// An absent key takes the fallback unchecked. A value outside the list is noted in `problems` yet
// still returned, so the caller must throw before using the record: role "BAR" comes back as "BAR"
// with a message under "role".
std::string choiceOr(const kernel::RequestBody& body, const char* key, const std::set<std::string>& allowed,
                     const std::string& fallback, nlohmann::json& problems, const char* message) {
  if (!body.has(key)) return fallback;
  const std::string value = body.trimmedText(key);
  if (!allowed.count(value)) problems[key] = message;
  return value;
}

}  // namespace

bool isIpv4Address(const std::string& text) {
  static const std::regex kAddress(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)");
  return std::regex_match(text, kAddress);
}

nlohmann::json checkedPrinterFields(const kernel::RequestBody& body) {
  if (!body.isObject()) throw http::validationFailed("Send the printer's details.");
  nlohmann::json problems = nlohmann::json::object();
  nlohmann::json p;

  const std::string name = body.trimmedText("name");
  if (name.empty()) problems["name"] = "Give the printer a name.";
  // Counted in characters, not bytes, so a name whose letters take several UTF-8 bytes each gets
  // the same 60.
  if (text::countCharacters(name) > kMaxNameLength) problems["name"] = "The name can have at most 60 characters.";
  p["name"] = name;

  const std::string type = choiceOr(body, "connectionType", {"LAN_TCP", "USB", "BLUETOOTH", "BROWSER"}, "",
                                    problems, "Choose network, USB, Bluetooth or the print window.");
  // choiceOr does not check its fallback, so a missing connection type comes back empty and is
  // caught here.
  if (type.empty()) problems["connectionType"] = "Choose network, USB, Bluetooth or the print window.";
  p["connectionType"] = type;

  const std::string ip = body.trimmedText("ipAddress");
  // The address is required only of a network printer, but one sent with another type is kept.
  if (type == "LAN_TCP" && !isIpv4Address(ip)) problems["ipAddress"] = "Type the printer's IP address, like 192.168.1.50.";
  p["ipAddress"] = optionalText(ip);

  const nlohmann::json port = body.rawOr("port", kDefaultPort);
  // Null and 0 both mean that no port was chosen and become 9100, as an absent port does. 9101 is
  // kept; 70000 and the text "9100" are refused. The integer test must come before get, which
  // throws on text.
  const bool portOk = port.is_null() || (port.is_number_integer() && port.get<long long>() >= 0 && port.get<long long>() <= 65535);
  if (!portOk) problems["port"] = "The port is a number from 1 to 65535.";
  p["port"] = portOk && !port.is_null() && port.get<long long>() != 0 ? port.get<long long>() : kDefaultPort;

  const std::string device = body.trimmedText("deviceAddress");
  if ((type == "USB" || type == "BLUETOOTH") && device.empty()) problems["deviceAddress"] = "Choose the printer installed on the computer.";
  if (text::countCharacters(device) > kMaxAddressLength) problems["deviceAddress"] = "The printer's queue name is too long.";
  p["deviceAddress"] = optionalText(device);

  const nlohmann::json width = body.rawOr("paperWidthMm", 80);
  if (!(width == 58 || width == 80)) problems["paperWidthMm"] = "Paper is 58 mm or 80 mm wide.";
  p["paperWidthMm"] = width;
  p["cutMode"] = choiceOr(body, "cutMode", {"FULL", "PARTIAL", "NONE"}, "PARTIAL", problems, "Choose a full cut, a partial cut or none.");
  p["role"] = choiceOr(body, "role", {"BILL", "KOT", "BOTH"}, "BOTH", problems, "Choose bills, KOTs or both.");
  p["isDefaultBill"] = body.flag("isDefaultBill", false);
  p["isActive"] = body.flag("isActive", true);
  // A new printer counts as online until the acknowledgement of a failed job says otherwise.
  p["isOnline"] = true;
  const std::string failover = body.trimmedText("failoverPrinterId");
  p["failoverPrinterId"] = optionalText(failover);

  if (!problems.empty()) throw http::validationFailed("Some printer details need a look.", problems);
  return p;
}

}  // namespace pantrova::cloud::printing
