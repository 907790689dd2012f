/*
 * Turns the command line and one environment variable into the settings the headless hub starts
 * with, or into a message saying why it cannot start. flagValues first sorts the arguments into a
 * map by flag; parseOptions then checks and converts the values, and tests the outlet and key
 * last. The first fault ends the work, so one refusal is reported at a time. Printing it and
 * choosing the exit code are left to the caller.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

#include "pantrova/hub/hub_start.h"

namespace pantrova::hub::headless {

namespace {

constexpr const char* kUsage =
    "usage: pantrova-hub --port P --data-dir DIR --outlet ID [--lan-key-file FILE]\n"
    "  the LAN key comes from FILE or from the environment variable PANTROVA_HUB_LAN_KEY";

std::optional<std::uint16_t> portOf(std::string_view text) {
  unsigned value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses "80a", which from_chars would read as 80. The range test comes before the
  // cast, which would turn 70000 into 4464.
  if (failed != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// The file's text without the line end an editor or `echo` leaves behind.
std::optional<std::string> keyFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Only a file that cannot be opened gives nullopt; an empty one gives an empty key, which
  // parseOptions passes on to startArgumentFault.
  if (!in) return std::nullopt;
  std::string key{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  return key;
}

// Every flag takes one value; a flag given twice keeps the last.
std::variant<std::map<std::string, std::string>, Refusal> flagValues(int argc, char** argv) {
  static const char* const known[] = {"--port", "--data-dir", "--outlet", "--lan-key-file"};
  std::map<std::string, std::string> values;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // The '=' in the prefix keeps --lan-key-file from matching. Testing this before the known
    // flags gives a message that does not repeat the argument, which may contain the key.
    if (flag == "--lan-key" || flag.rfind("--lan-key=", 0) == 0) {
      return Refusal{"the LAN key is never taken from the command line: set PANTROVA_HUB_LAN_KEY "
                     "or name a file with --lan-key-file"};
    }
    if (std::find(std::begin(known), std::end(known), flag) == std::end(known)) {
      return Refusal{"unknown argument \"" + std::string(flag) + "\"\n" + kUsage};
    }
    if (i + 1 == argc) return Refusal{std::string(flag) + " needs a value\n" + kUsage};
    // Takes the next argument whatever it looks like: in "--port --outlet", the port's value is
    // "--outlet", which portOf then refuses.
    values[std::string(flag)] = argv[++i];
  }
  return values;
}

}  // namespace

std::variant<Options, Refusal> parseOptions(int argc, char** argv) {
  auto parsed = flagValues(argc, argv);
  if (auto* refusal = std::get_if<Refusal>(&parsed)) return *refusal;
  auto& values = std::get<0>(parsed);
  Options options;
  if (values.count("--data-dir") == 0 || values.count("--outlet") == 0) {
    return Refusal{std::string("--data-dir and --outlet are needed\n") + kUsage};
  }
  options.dataDir = values["--data-dir"];
  options.outletId = values["--outlet"];
  if (values.count("--port") != 0) {
    const auto port = portOf(values["--port"]);
    if (!port) return Refusal{"--port must be a whole number from 0 to 65535, not \"" + values["--port"] + "\""};
    options.port = *port;
  }
  if (values.count("--lan-key-file") != 0) {
    auto key = keyFromFile(values["--lan-key-file"]);
    // A named file that cannot be read is refused; the environment variable is consulted only when
    // no file was named.
    if (!key) return Refusal{"the LAN key file " + values["--lan-key-file"] + " could not be read"};
    options.lanKey = std::move(*key);
  } else if (const char* key = std::getenv("PANTROVA_HUB_LAN_KEY"); key != nullptr) {
    options.lanKey = key;
  }
  if (auto fault = startArgumentFault(options.outletId, options.lanKey)) {
    return Refusal{*fault + ": set PANTROVA_HUB_LAN_KEY or name a file with --lan-key-file (at least " +
                   std::to_string(kMinLanKeyBytes) + " bytes)"};
  }
  return options;
}

}  // namespace pantrova::hub::headless
