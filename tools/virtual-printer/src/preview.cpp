// The text preview: one stable line per event.
#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "pantrova/escpos/decoder.h"

namespace pantrova::escpos {

namespace {

// Longer unknown commands are cut off here and their full size is given instead.
constexpr std::size_t kUnknownBytesShown = 16;

std::string hexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", byte);
  return text;
}

// Bytes outside printable ASCII show as \xNN, so a preview is plain text.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Doubling the backslash keeps a backslash in the text apart from the start of an \xNN code.
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char code[8];
      // Uses the unsigned byte: a negative char would print as more than two digits.
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    }
  }
  return out;
}

std::string alignMark(Alignment align) {
  switch (align) {
    case Alignment::Center: return "[center]";
    case Alignment::Right: return "[right]";
    default: return "[left]";
  }
}

// Plain style gives an empty string, which describe uses to tell plain runs from styled ones.
std::string styleMarks(const TextStyle& style) {
  std::string marks = style.bold ? "[bold]" : "";
  // Sizes that count as large get their own mark; others are spelled out, width first, as in [size
  // 3x2].
  if (style.large()) {
    marks += "[large]";
  } else if (style.widthScale != 1 || style.heightScale != 1) {
    marks += "[size " + std::to_string(style.widthScale) + "x" + std::to_string(style.heightScale) + "]";
  }
  return marks;
}

// The separating space is added only when there is text, so a blank line has no trailing space.
std::string withText(std::string marks, std::string_view text) {
  if (!text.empty()) marks += " " + escaped(text);
  return marks;
}

std::string describe(const TextLine& line) {
  std::string out;
  // A single run puts its marks beside the alignment, as in "[left][bold] Total". With a plain "a"
  // and then a bold "b" the line reads "[left] a{[bold]b}".
  if (line.runs.size() == 1) {
    out = withText(alignMark(line.align) + styleMarks(line.runs[0].style), line.runs[0].text);
  } else {
    // Mixed styles: plain runs as they are, styled runs in braces.
    out = alignMark(line.align) + " ";
    for (const auto& run : line.runs) {
      const std::string marks = styleMarks(run.style);
      out += marks.empty() ? escaped(run.text) : "{" + marks + escaped(run.text) + "}";
    }
  }
  if (!line.printed) out += " [no line feed]";
  return out;
}

std::string describe(const Feed& feed) { return "[feed " + std::to_string(feed.lines) + "]"; }

// A feed of 0 is left out, so a cut with m = 66 and no feed reads the same as one with m = 1.
std::string describe(const Cut& cut) {
  std::string out = cut.kind == Cut::Kind::Full ? "[cut full" : "[cut partial";
  if (cut.feedBefore > 0) out += " feed " + std::to_string(cut.feedBefore);
  return out + "]";
}

std::string describe(const Initialise&) { return "[init]"; }

std::string describe(const Beep& beep) {
  return "[beep " + std::to_string(beep.times) + "x" + std::to_string(beep.duration) + "]";
}

std::string describe(const DrawerPulse& pulse) {
  return "[drawer pin" + std::to_string(pulse.pin) + " " + std::to_string(pulse.onMs) + "ms/" +
         std::to_string(pulse.offMs) + "ms]";
}

// Model 2 is taken as the usual case and not shown: "[left][qr size=4 ec=M] hello".
std::string describe(const QrCode& qr) {
  std::string marks = alignMark(qr.align) + "[qr ";
  if (qr.model != 2) marks += "model=" + std::to_string(qr.model) + " ";
  marks += "size=" + std::to_string(qr.moduleSize) + " ec=" + std::string(1, qr.errorLevel) + "]";
  return withText(marks, qr.payload);
}

// The size is that of the stored dots, before any doubling by the mode, which is shown only when
// it is not 0.
std::string describe(const RasterImage& image) {
  std::string out = alignMark(image.align) + "[image " + std::to_string(image.widthDots) + "x" +
                    std::to_string(image.height);
  if (image.mode != 0) out += " mode=" + std::to_string(image.mode);
  return out + "]";
}

// The default covers unrecognised commands, where "unknown" already says it all.
std::string reasonText(Unknown::Reason reason) {
  switch (reason) {
    case Unknown::Reason::Truncated: return ": truncated";
    case Unknown::Reason::InvalidParameter: return ": invalid parameter";
    case Unknown::Reason::NothingToPrint: return ": nothing to print";
    default: return "";
  }
}

// The only overload that takes an offset. For 20 bytes it shows the first 16 and then "... (20
// bytes)".
std::string describe(const Unknown& unknown, std::size_t offset) {
  std::string out = "[unknown";
  const std::size_t shown = std::min(unknown.bytes.size(), kUnknownBytesShown);
  for (std::size_t i = 0; i < shown; ++i) out += " " + hexByte(unknown.bytes[i]);
  if (unknown.bytes.size() > shown) out += " ... (" + std::to_string(unknown.bytes.size()) + " bytes)";
  return out + " at " + std::to_string(offset) + reasonText(unknown.reason) + "]";
}

}  // namespace

// Picks the describe overload by the type each event holds, so a new event type needs its own
// overload before this compiles.
std::string renderPreview(const std::vector<Event>& events) {
  std::string out;
  for (const auto& event : events) {
    out += std::visit(
        [&](const auto& detail) {
          // Must be if constexpr: Unknown has no overload without the offset, and the others have
          // none with it.
          if constexpr (std::is_same_v<std::decay_t<decltype(detail)>, Unknown>) {
            return describe(detail, event.offset);
          } else {
            return describe(detail);
          }
        },
        event.detail);
    // One newline per event; newlines inside text have become \x0a, so lines and events match one
    // to one.
    out += '\n';
  }
  return out;
}

std::string previewOf(std::string_view job) { return renderPreview(decode(job)); }

}  // namespace pantrova::escpos
