#pragma once
// Reads a receipt-printer byte stream (the ESC/POS subset our encoder writes,
// plus the common variants of the same commands) back into what the paper
// would show. Pure: no I/O. Every byte is accounted for: what is not
// understood comes back as an Unknown event carrying its offset.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pantrova::escpos {

using Bytes = std::span<const std::uint8_t>;

enum class Alignment { Left, Center, Right };

struct TextStyle {
  bool bold = false;
  int widthScale = 1;   // 1..8 (GS !)
  int heightScale = 1;  // 1..8
  bool large() const { return widthScale == 2 && heightScale == 2; }
  bool operator==(const TextStyle&) const = default;
};

// A piece of a line printed in one style; a style change inside a line
// starts a new run.
struct TextRun {
  std::string text;  // raw bytes; 32..126 is ASCII, above that the code page
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// One line of text. `runs` is never empty: an empty line is one run with
// empty text in the style current at the line feed.
struct TextLine {
  Alignment align = Alignment::Left;
  std::vector<TextRun> runs;
  // False when nothing printed the buffered text: the job ended, or a reset,
  // cut, QR code or image came before the line feed.
  bool printed = true;
  std::string text() const;  // the runs joined
  bool operator==(const TextLine&) const = default;
};

struct Feed {  // ESC d n
  int lines = 0;
  bool operator==(const Feed&) const = default;
};

struct Cut {  // GS V
  enum class Kind { Full, Partial };
  Kind kind = Kind::Full;
  int feedBefore = 0;  // motion units fed before cutting (GS V 65/66 n)
  bool operator==(const Cut&) const = default;
};

struct Initialise {  // ESC @
  bool operator==(const Initialise&) const = default;
};

struct Beep {  // ESC B n t
  int times = 0;
  int duration = 0;  // in the printer's units of about 50 ms
  bool operator==(const Beep&) const = default;
};

struct DrawerPulse {  // ESC p m t1 t2
  int pin = 2;  // connector pin 2 or 5
  int onMs = 0;
  int offMs = 0;
  bool operator==(const DrawerPulse&) const = default;
};

struct QrCode {  // GS ( k, printed by function 81 with what 65/67/69/80 set
  int model = 2;
  int moduleSize = 3;
  char errorLevel = 'L';  // L, M, Q or H
  std::string payload;
  Alignment align = Alignment::Left;
  bool operator==(const QrCode&) const = default;
};

struct RasterImage {  // GS v 0
  int widthDots = 0;  // bytes per row × 8
  int height = 0;
  int mode = 0;  // 0 normal, 1 double width, 2 double height, 3 both
  std::vector<std::uint8_t> bits;  // rows top to bottom, leftmost dot = high bit
  Alignment align = Alignment::Left;
  bool dot(int x, int y) const;
  bool operator==(const RasterImage&) const = default;
};

struct Unknown {
  enum class Reason {
    Unrecognised,      // not a command this printer knows
    Truncated,         // the job ended inside the command
    InvalidParameter,  // a known command with a value out of its range
    NothingToPrint,    // QR print with no stored payload
  };
  std::vector<std::uint8_t> bytes;
  Reason reason = Reason::Unrecognised;
  bool operator==(const Unknown&) const = default;
};

using EventDetail =
    std::variant<TextLine, Feed, Cut, Initialise, Beep, DrawerPulse, QrCode, RasterImage, Unknown>;

struct Event {
  std::size_t offset = 0;  // first byte of the event in the job
  std::size_t size = 0;    // bytes it spans (a text line: from its first byte to its line feed)
  EventDetail detail;
};

std::vector<Event> decode(Bytes job);
inline std::vector<Event> decode(std::string_view job) {
  return decode(Bytes(reinterpret_cast<const std::uint8_t*>(job.data()), job.size()));
}

// One line per event, each ended by '\n', for example
//   [center][bold][large] KOT 12
//   [left] Subtotal                1,234.00
//   [center][qr size=6 ec=M] upi://pay?pa=...
//   [left][image 384x48]
//   [feed 4]  [cut partial]  [init]  [beep 3x2]  [drawer pin2 50ms/500ms]
//   [unknown 0x1b 0x21 at 57]
// Bytes outside printable ASCII inside text show as \xNN.
std::string renderPreview(const std::vector<Event>& events);
std::string previewOf(std::string_view job);

// Empty when both jobs decode to the same preview and hold the same bytes;
// otherwise a unified-style diff of the two previews ("-" expected, "+"
// actual, two lines of context), or, when only image bits differ, the first
// differing byte offset.
std::string describeDifference(std::string_view expectedJob, std::string_view actualJob);

}  // namespace pantrova::escpos
