// Runs the shared case files (input → expected output or error) against the
// native engine; the UI suite runs the same files through engine.wasm.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pantrova::engine::Outcome;

namespace {

struct CaseFile {
  std::string name;
  json cases;
  // GoogleTest prints a parameter through PrintTo, so a failure shows the file's name instead of
  // its whole list of cases.
  friend void PrintTo(const CaseFile& file, std::ostream* os) { *os << file.name; }
};

// A file that is not valid JSON makes json::parse throw, so it cannot drop out of the run
// unnoticed.
std::vector<CaseFile> loadCaseFiles() {
  std::vector<CaseFile> files;
  for (const auto& entry : fs::directory_iterator(PANTROVA_CASES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    files.push_back({entry.path().stem().string(), json::parse(in)});
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same on every
  // machine.
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.name < b.name; });
  return files;
}

class SharedCases : public ::testing::TestWithParam<CaseFile> {};

TEST_P(SharedCases, MatchExpectedAnswers) {
  const pantrova::engine::SystemTimeZones zones;
  const auto& file = GetParam();
  ASSERT_TRUE(file.cases.is_array()) << file.name << " must hold a list of cases";
  // An empty list would pass without checking anything.
  ASSERT_FALSE(file.cases.empty());
  for (const auto& c : file.cases) {
    SCOPED_TRACE(file.name + ": " + c.value("name", "?"));
    const Outcome outcome = pantrova::engine::callOperation(c.at("operation").get<std::string>(),
                                                            c.at("input").dump(), zones);
    const json answer = json::parse(outcome.json);
    // A case holds either "error" or "output". For an error the answer must be an object with that
    // one member and nothing else, while the status may be any other than Ok.
    if (c.contains("error")) {
      EXPECT_NE(outcome.status, Outcome::Status::Ok);
      EXPECT_EQ(answer, json({{"error", c.at("error")}}));
    } else {
      EXPECT_EQ(outcome.status, Outcome::Status::Ok) << answer.dump();
      EXPECT_EQ(answer, c.at("output")) << "got " << answer.dump();
    }
  }
}

// GoogleTest takes only letters, digits and underscores in these names, so "a-b" becomes "a_b".
// Names must also be unique: files "a-b" and "a_b" together would clash.
INSTANTIATE_TEST_SUITE_P(Files, SharedCases, ::testing::ValuesIn(loadCaseFiles()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // isalnum is undefined for a negative char, which a non-ASCII byte
                             // can be, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
