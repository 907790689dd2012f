/*
 * Turns the command line into filled-in options, or into one message about the first problem met.
 * The arguments are walked once from left to right, and a repeated flag overwrites what its
 * earlier use stored. Whether the required options came is checked after the walk, so flags may
 * stand in any order.
 */
#include "server_options.h"

#include <charconv>

namespace pantrova::escpos::server {

const char* const kUsage =
    "usage: virtual-printer --port P --out DIR [--host ADDR] [--paper 58|80]\n"
    "                       [--slow-reader BYTES_PER_SECOND] [--refuse-after-accept]\n";

namespace {
// The end check rejects leftovers, so "80x" gives nothing, and so do "" and " 80", because
// from_chars skips no spaces. A number too large for long fails through the error code.
std::optional<long> wholeNumber(const std::string& text, long min, long max) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}
}  // namespace

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--refuse-after-accept") {
      options.refuseAfterAccept = true;
      continue;
    }
    if (i + 1 >= args.size()) return flag + " needs a value";
    // Stepping i here makes the loop's own increment land on the next flag instead of on this
    // value.
    const std::string& value = args[++i];
    if (flag == "--port") {
      const auto port = wholeNumber(value, 0, 65535);
      if (!port) return "--port must be 0..65535, not " + value;
      options.port = static_cast<int>(*port);
    } else if (flag == "--out") {
      options.outDir = value;
    } else if (flag == "--host") {
      options.host = value;
    } else if (flag == "--paper") {
      if (value != "58" && value != "80") return "--paper must be 58 or 80, not " + value;
      options.paperDots = value == "58" ? kPaper58Dots : kPaper80Dots;
    } else if (flag == "--slow-reader") {
      const auto rate = wholeNumber(value, 1, 1L << 30);
      if (!rate) return "--slow-reader must be a positive number of bytes per second, not " + value;
      options.slowReaderBytesPerSecond = *rate;
    } else {
      return "unknown option " + flag;
    }
  }
  // The default of -1 can't come from --port, whose range starts at 0, so a negative value means
  // the flag was absent.
  if (options.port < 0) return "--port is required";
  if (options.outDir.empty()) return "--out is required";
  return options;
}

}  // namespace pantrova::escpos::server
