/*
 * Reads a print document from JSON and writes one back as text. Reading settles the paper size and
 * width first and then takes the lines; writing emits keys by hand in alphabetical order. One
 * table of line flags serves both directions, so reader and writer cannot disagree about a flag's
 * key.
 */
#include "print_document_json.h"

#include <utility>

#include "pantrova/engine/errors.h"

namespace pantrova::engine::json {
namespace {

using namespace receipts;

constexpr std::int64_t kMaxWidthChars = 200;

// The style flags of a line under their keys, in key order ("align" sorts
// before them all, "text" after).
constexpr std::pair<const char*, bool PrintLine::*> kLineFlags[] = {
    {"bold", &PrintLine::bold}, {"divider", &PrintLine::divider}, {"image", &PrintLine::image},
    {"large", &PrintLine::large}, {"qr", &PrintLine::qr},         {"regional", &PrintLine::regional}};

PrintLine readPrintLine(const Reader& r) {
  PrintLine line;
  line.text = r.optText("text").value_or("");
  line.align = alignFrom(r.optText("align").value_or(""));
  // Each table entry pairs a key with a pointer to a member, and line.*flag reaches that field. A
  // new flag needs one entry, placed in alphabetical order.
  for (const auto& [key, flag] : kLineFlags) line.*flag = r.flag(key, false);
  return line;
}

void writePrintLine(JsonWriter& out, const PrintLine& line) {
  out.beginObject().key("align").text(alignName(line.align));
  for (const auto& [key, flag] : kLineFlags) {
    // False flags are left out, which reads back the same because the reader takes a missing flag
    // as false.
    if (line.*flag) out.key(key).boolean(true);
  }
  out.key("text").text(line.text).endObject();
}

}  // namespace

PrintDocument readPrintDocument(const Reader& r) {
  PrintDocument document;
  const auto width = r.optInteger("widthChars");
  const auto paper = r.optInteger("paperWidthMm");
  if (width && (*width < 1 || *width > kMaxWidthChars)) {
    throw InputError(r.childPath("widthChars") + " must be between 1 and " + std::to_string(kMaxWidthChars));
  }
  // A stated paper width wins. Otherwise the characters decide: 48 is above 32 and gives 80 mm,
  // while 32, or no width at all, gives 58 mm.
  const PaperFormat format = paperFormatFor(paper ? *paper : width && *width > 32 ? 80 : 58);
  // The caller's own character count outranks the format's. It was checked against 1 to 200 above,
  // so the cast to int keeps its value.
  document.widthChars = width ? static_cast<int>(*width) : format.widthChars;
  document.paperWidthMm = format.paperWidthMm;
  for (const auto& line : r.list("lines")) document.lines.push_back(readPrintLine(line));
  document.cut = cutModeFrom(r.optText("cut").value_or(""));
  document.openDrawer = r.flag("openDrawer", false);
  document.beep = r.flag("beep", false);
  return document;
}

void writePrintDocument(JsonWriter& out, const PrintDocument& document) {
  // The chained calls follow key order: beep, cut, lines, openDrawer, paperWidthMm, widthChars. A
  // new key has to go in at its sorted place.
  out.beginObject().key("beep").boolean(document.beep).key("cut").text(cutModeName(document.cut));
  out.key("lines").beginArray();
  for (const auto& line : document.lines) writePrintLine(out, line);
  out.endArray().key("openDrawer").boolean(document.openDrawer);
  out.key("paperWidthMm").integer(document.paperWidthMm).key("widthChars").integer(document.widthChars);
  out.endObject();
}

std::string printDocumentText(const PrintDocument& document) {
  JsonWriter out;
  writePrintDocument(out, document);
  return out.take();
}

}  // namespace pantrova::engine::json
