// Representative bills and KOTs laid out and encoded, compared with reviewed
// golden files in golden/receipts: <name>.input.json (the layout call, the
// copies and any regional bitmaps), <name>.document.json and <name>.escpos.b64.
// A missing or different file fails. PANTROVA_UPDATE_GOLDEN=1 rewrites the
// files that differ and still fails, so that nothing is accepted unread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/receipts/base64.h"

#if __has_include("pantrova/escpos/decoder.h")
#include "pantrova/escpos/decoder.h"
// Set when the decoder's header can be found; byteDiff then describes differences through it, and
// hexAround is not compiled.
#define PANTROVA_HAS_ESCPOS_DECODER 1
#endif

namespace fs = std::filesystem;
using nlohmann::json;
using pantrova::engine::Outcome;

namespace {

// PANTROVA_GOLDEN_DIR must be defined by the build. goldenNames reads this folder while tests are
// being registered, before any test body runs.
const fs::path kFolder = fs::path(PANTROVA_GOLDEN_DIR) / "receipts";

bool updating() {
  const char* flag = std::getenv("PANTROVA_UPDATE_GOLDEN");
  // Needs exactly "1"; any other value, or none, leaves the golden files untouched.
  return flag && std::string(flag) == "1";
}

// Binary mode keeps line endings as stored. nullopt means that the file could not be opened, while
// an empty file gives an empty string.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One document key or line per row, so that files and diffs read line by line.
std::string documentText(const json& document) {
  std::string out = "{\n";
  // The keys are written in this fixed order, and a missing one becomes null. A new top-level key
  // in the document has to be added here too, or the rewritten file will never equal the document.
  for (const char* key : {"widthChars", "paperWidthMm", "cut", "openDrawer", "beep"}) {
    out += "  \"" + std::string(key) + "\": " + document.value(key, json()).dump() + ",\n";
  }
  out += "  \"lines\": [\n";
  const json lines = document.value("lines", json::array());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // JSON allows no comma after the last element.
    out += "    " + lines[i].dump() + (i + 1 < lines.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

std::vector<std::string> rows(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) out.push_back(row);
  return out;
}

// Rows that differ, "-" expected and "+" actual (with their row numbers), from a
// longest common subsequence.
std::string rowDiff(const std::string& expected, const std::string& actual) {
  const auto a = rows(expected), b = rows(actual);
  // common[i][j] is the length of the longest common subsequence of a from row i and b from row j.
  // The extra row and column of zeros stand for an exhausted side.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  // Filled from the end so that the walk below can go forwards. `i-- > 0` tests before it
  // decrements, so the unsigned index never wraps inside the loop.
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string out;
  std::size_t i = 0, j = 0;
  // Drops a row of `a` when that keeps at least as long a match, so on a tie "-" comes before "+".
  // For rows x, y against y, common[1][0] is 1 and common[0][1] is 0: x is removed and y matches.
  // Testing j == b.size() first keeps common[i][j + 1] within the table.
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      out += "- row " + std::to_string(i + 1) + ": " + a[i] + "\n";
      ++i;
    } else {
      out += "+ row " + std::to_string(j + 1) + ": " + b[j] + "\n";
      ++j;
    }
  }
  return out;
}

#ifndef PANTROVA_HAS_ESCPOS_DECODER
std::string hexAround(const std::string& bytes, std::size_t at) {
  std::string out;
  // Shows up to 16 bytes before `at` and 15 after it: for at = 20, bytes 4 to 35. If `at` is the
  // end of the data, no byte is bracketed.
  const std::size_t from = at > 16 ? at - 16 : 0, to = std::min(bytes.size(), at + 16);
  for (std::size_t k = from; k < to; ++k) {
    char cell[8];
    // The cast keeps bytes above 127 from being widened as negative numbers, which would print as
    // ffffff.. and overflow the cell.
    std::snprintf(cell, sizeof cell, k == at ? "[%02x]" : " %02x", static_cast<unsigned char>(bytes[k]));
    out += cell;
  }
  return out;
}
#endif

std::string byteDiff(const std::string& expected, const std::string& actual) {
#ifdef PANTROVA_HAS_ESCPOS_DECODER
  return pantrova::escpos::describeDifference(expected, actual);
#else
  // Stops at the end of the shorter input, so if one is the start of the other, the difference is
  // reported at the shorter length.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return "first difference at byte " + std::to_string(at) + " (expected " + std::to_string(expected.size()) +
         " bytes, got " + std::to_string(actual.size()) + ")\nexpected:" + hexAround(expected, at) +
         "\nactual:  " + hexAround(actual, at) + "\n";
#endif
}

// Compares one golden file; writes it in update mode.
void checkGolden(const fs::path& path, const std::string& actual, bool same,
                 const std::function<std::string(const std::string&)>& describe) {
  const auto expected = readFile(path);
  // `same` is worked out by the caller, because documents are compared as JSON and bytes after
  // decoding, not as file text. A missing file never passes.
  if (expected && same) return;
  if (updating()) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // failure is reported.
    std::ofstream(path, std::ios::binary) << actual;
    ADD_FAILURE() << "rewrote " << path << ": review it, then run again without PANTROVA_UPDATE_GOLDEN";
  } else if (!expected) {
    ADD_FAILURE() << "missing golden file " << path
                  << "; write it with PANTROVA_UPDATE_GOLDEN=1 and review it before committing";
  } else {
    ADD_FAILURE() << path.filename() << " differs:\n" << describe(*expected);
  }
}

json callEngine(const std::string& operation, const json& input) {
  const pantrova::engine::SystemTimeZones zones;
  const Outcome outcome = pantrova::engine::callOperation(operation, input.dump(), zones);
  // A failure is recorded without stopping, and the JSON that came back is still parsed and
  // returned.
  EXPECT_EQ(outcome.status, Outcome::Status::Ok) << operation << ": " << outcome.json;
  return json::parse(outcome.json);
}

std::vector<std::string> goldenNames() {
  std::vector<std::string> names;
  const std::string suffix = ".input.json";
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    const std::string file = entry.path().filename().string();
    // Strictly longer than the suffix, so that a file called just ".input.json" does not become a
    // test without a name.
    if (file.size() > suffix.size() &&
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(file.substr(0, file.size() - suffix.size()));
    }
  }
  // Directory order is unspecified; sorting keeps the test order the same on each machine.
  std::sort(names.begin(), names.end());
  return names;
}

class GoldenReceipts : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReceipts, LayoutAndBytesMatchTheReviewedFiles) {
  const fs::path base = kFolder / GetParam();
  const auto inputText = readFile(base.string() + ".input.json");
  ASSERT_TRUE(inputText);
  const json input = json::parse(*inputText);

  const json document = callEngine(input.at("layout").get<std::string>(), input.at("input"));
  const fs::path documentPath = base.string() + ".document.json";
  const auto expectedDocument = readFile(documentPath);
  // Compared as parsed JSON, so spacing and key order do not matter. Parsing with exceptions off
  // turns a broken file into a value that equals no document, and it is reported as a difference.
  checkGolden(documentPath, documentText(document),
              expectedDocument && json::parse(*expectedDocument, nullptr, false) == document,
              [&](const std::string& expected) { return rowDiff(expected, documentText(document)); });

  // The document just laid out is what gets encoded, not the golden one, so a layout change can
  // make both comparisons fail.
  json encodeInput = {{"document", document}, {"copies", input.value("copies", 1)}};
  if (input.contains("bitmaps")) encodeInput["bitmaps"] = input["bitmaps"];
  const std::string base64 = callEngine("encode-escpos", encodeInput).value("base64", "");
  const auto actualBytes = pantrova::engine::receipts::decodeBase64(base64);
  ASSERT_TRUE(actualBytes);
  const fs::path bytesPath = base.string() + ".escpos.b64";
  const auto expectedBase64 = readFile(bytesPath);
  const auto expectedBytes =
      expectedBase64 ? pantrova::engine::receipts::decodeBase64(*expectedBase64) : std::nullopt;
  // The decoded bytes are compared, so the line break written after the base64 has no effect. A
  // golden file that cannot be decoded counts as different and is described as if it were empty.
  checkGolden(bytesPath, base64 + "\n", expectedBytes == actualBytes, [&](const std::string& expected) {
    return byteDiff(pantrova::engine::receipts::decodeBase64(expected).value_or(""), *actualBytes);
  });
}

INSTANTIATE_TEST_SUITE_P(Receipts, GoldenReceipts, ::testing::ValuesIn(goldenNames()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores here and requires unique names, so
    // two golden names must not differ in punctuation alone: "a-b" and "a_b" would clash.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
