#pragma once
// Command line of the virtual printer.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "pantrova/escpos/paper.h"

namespace pantrova::escpos::server {

struct Options {
  std::string host = "127.0.0.1";
  int port = -1;  // 0 picks a free port
  std::filesystem::path outDir;
  int paperDots = kPaper80Dots;
  long slowReaderBytesPerSecond = 0;  // 0: read as fast as the bytes come
  bool refuseAfterAccept = false;
};

extern const char* const kUsage;

// The options, or the message that explains what is wrong with the line.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

}  // namespace pantrova::escpos::server
