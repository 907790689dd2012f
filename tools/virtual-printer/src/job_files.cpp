/*
 * Stores each captured job as three files that share one number. The number comes from scanning
 * the folder for earlier captures; saving then writes the raw bytes, decodes them once and draws
 * both the text and the picture from the same events.
 */
#include "job_files.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "pantrova/escpos/decoder.h"
#include "pantrova/escpos/paper.h"

namespace pantrova::escpos::server {

namespace {
// Four digits is a minimum width: 7 gives job-0007, 12345 gives job-12345.
std::filesystem::path jobPath(const std::filesystem::path& dir, int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "job-%04d.%s", number, extension);
  return dir / name;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out write errors while they can still be thrown; a failed open also shows
  // up in this test.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}
}  // namespace

int nextJobNumber(const std::filesystem::path& dir) {
  // Only the .bin names count, with any number of digits. A folder without one gives 1.
  static const std::regex jobName(R"(job-(\d+)\.bin)");
  int highest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, jobName)) highest = std::max(highest, std::stoi(match[1].str()));
  }
  return highest + 1;
}

void saveJob(const std::filesystem::path& dir, int number, std::string_view bytes, int paperDots) {
  // The raw bytes go first, so a failure while decoding or drawing still leaves the capture on
  // disk.
  writeFile(jobPath(dir, number, "bin"), bytes);
  const auto events = decode(bytes);
  writeFile(jobPath(dir, number, "txt"), renderPreview(events));
  writePng(renderPaper(events, paperDots), jobPath(dir, number, "png"));
}

}  // namespace pantrova::escpos::server
