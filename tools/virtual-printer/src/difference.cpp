// Golden-test diffs: a unified diff of two previews.
#include <algorithm>
#include <sstream>

#include "pantrova/escpos/decoder.h"

namespace pantrova::escpos {

namespace {

// Unchanged lines shown on each side of a change.
constexpr std::size_t kContext = 2;

// The newlines are dropped, and a final newline adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A space marks a line found in both texts, '-' one only in the first and '+' one only in the
// second.
struct Edit {
  char op;  // ' ', '-' or '+'
  std::string line;
};

// Longest common subsequence over the part between the shared head and tail;
// previews are a few hundred lines, so the table stays small.
std::vector<Edit> editScript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  // Subtracting head keeps a line from being counted in both parts: for "x x" against "x", head is
  // 1 and tail stays 0.
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
  // common[i][j] is the longest match between the middle parts from i and j onwards. The extra row
  // and column of zeros let the fill read i + 1 and j + 1 at the edges, and it must run backwards
  // since each cell needs the later ones.
  std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      common[i][j] = a[head + i] == b[head + j] ? common[i + 1][j + 1] + 1
                                                : std::max(common[i + 1][j], common[i][j + 1]);
  std::vector<Edit> edits;
  for (std::size_t k = 0; k < head; ++k) edits.push_back({' ', a[k]});
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    // Equal lines are kept; otherwise the walk drops the line whose loss leaves the longer match,
    // and a tie goes to removal. Testing j == m first keeps the read at j + 1 inside the table.
    if (i < n && j < m && a[head + i] == b[head + j]) {
      edits.push_back({' ', a[head + i]});
      ++i, ++j;
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      edits.push_back({'-', a[head + i++]});  // removals first, as diff tools show them
    } else {
      edits.push_back({'+', b[head + j++]});
    }
  }
  for (std::size_t k = a.size() - tail; k < a.size(); ++k) edits.push_back({' ', a[k]});
  return edits;
}

// Each pass skips to the next change, finds how far its hunk reaches and prints it with context.
// Without any change only the two header lines come out.
std::string unifiedDiff(const std::vector<Edit>& edits) {
  std::string out = "--- expected\n+++ actual\n";
  std::size_t index = 0;
  while (index < edits.size()) {
    if (edits[index].op == ' ') {
      ++index;
      continue;
    }
    // A hunk joins changes separated by at most 2 × context unchanged lines.
    std::size_t last = index;
    // The window moves on with each change found. Changes at 10 and 15 have four unchanged lines
    // between them and join; one at 16 starts a new hunk.
    for (std::size_t k = index + 1; k < edits.size() && k - last <= 2 * kContext + 1; ++k)
      if (edits[k].op != ' ') last = k;
    const std::size_t begin = index >= kContext ? index - kContext : 0;
    const std::size_t end = std::min(edits.size(), last + 1 + kContext);
    // Line numbers count from 1, and a removed line counts only on the old side, an added one only
    // on the new side.
    std::size_t oldStart = 1, newStart = 1;
    for (std::size_t k = 0; k < begin; ++k) {
      if (edits[k].op != '+') ++oldStart;
      if (edits[k].op != '-') ++newStart;
    }
    std::size_t oldCount = 0, newCount = 0;
    std::string body;
    for (std::size_t k = begin; k < end; ++k) {
      if (edits[k].op != '+') ++oldCount;
      if (edits[k].op != '-') ++newCount;
      body += edits[k].op + edits[k].line + "\n";
    }
    out += "@@ -" + std::to_string(oldStart) + "," + std::to_string(oldCount) + " +" +
           std::to_string(newStart) + "," + std::to_string(newCount) + " @@\n" + body;
    // The next change is at least six edits after the last one here, so its context cannot overlap
    // this hunk.
    index = end;
  }
  return out;
}

}  // namespace

// An empty result means the jobs are identical byte for byte. Equal previews are not enough, since
// different bytes can decode alike: a cut with m = 0 and one with m = '0' read the same.
std::string describeDifference(std::string_view expectedJob, std::string_view actualJob) {
  const std::string expected = previewOf(expectedJob), actual = previewOf(actualJob);
  if (expected != actual) return unifiedDiff(editScript(linesOf(expected), linesOf(actual)));
  if (expectedJob == actualJob) return "";
  // This form of mismatch stops at the shorter range. If a 10-byte job is the start of a 12-byte
  // one, the offset is 10.
  const auto mismatch = std::mismatch(expectedJob.begin(), expectedJob.end(), actualJob.begin(), actualJob.end());
  const std::size_t offset = static_cast<std::size_t>(mismatch.first - expectedJob.begin());
  return "previews are equal but the bytes differ from offset " + std::to_string(offset) +
         " (expected " + std::to_string(expectedJob.size()) + " bytes, actual " +
         std::to_string(actualJob.size()) + " bytes)\n";
}

}  // namespace pantrova::escpos
