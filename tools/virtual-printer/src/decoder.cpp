// The walk over a job, line handling and the ESC commands.
#include "decoder_state.h"

namespace pantrova::escpos {

namespace {
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kGs = 0x1D;

// Accepts the number or its ASCII digit, so both 1 and '1' centre; other values give nullopt and
// are left to the caller to report.
std::optional<Alignment> alignmentOf(std::uint8_t n) {
  switch (n) {
    case 0: case '0': return Alignment::Left;
    case 1: case '1': return Alignment::Center;
    case 2: case '2': return Alignment::Right;
    default: return std::nullopt;
  }
}
}  // namespace

std::string TextLine::text() const {
  std::string joined;
  for (const auto& run : runs) joined += run.text;
  return joined;
}

bool RasterImage::dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= widthDots || y >= height) return false;
  // Rows are whole bytes, high bit first: at 16 dots wide, dot (9, 2) is bit 6 of byte 2 * 2 + 1 =
  // 5. The bits vector must hold widthDots / 8 * height bytes.
  const std::size_t index = static_cast<std::size_t>(y) * (widthDots / 8) + x / 8;
  return (bits[index] >> (7 - x % 8)) & 1;
}

std::vector<Event> decode(Bytes job) { return detail::DecoderState(job).run(); }

namespace detail {

// Moves the events out, so a DecoderState is good for one run.
std::vector<Event> DecoderState::run() {
  while (pos_ < job_.size()) step();
  // Text still waiting when the job ends was never printed, but is reported as such and not lost.
  if (line_) endLine(false, job_.size());
  return std::move(events_);
}

// Handles one byte or one command at pos_. Each step must move pos_ forward, or the loop in run
// would not end.
void DecoderState::step() {
  const std::uint8_t byte = at(pos_);
  if (byte == kLineFeed) {
    // Called before pos_ moves, because an empty line takes its start from pos_: the event then
    // covers just the line feed.
    endLine(true, pos_ + 1);
    ++pos_;
  } else if (byte == kCarriageReturn) {
    ++pos_;  // printers in their default setting ignore CR
  } else if (byte == kEsc) {
    escCommand();
  } else if (byte == kGs) {
    gsCommand();
  } else if (byte >= 0x20) {
    appendText(byte);
    ++pos_;
  } else {
    flag(pos_, pos_ + 1, Unknown::Reason::Unrecognised);
    ++pos_;
  }
}

void DecoderState::escCommand() {
  // Each need call comes before the bytes it covers are read. On failure it has already flagged
  // the rest and moved pos_ to the end, so returning is enough.
  if (!need(2)) return;
  const std::size_t start = pos_;
  switch (at(start + 1)) {
    case '@':
      // The waiting line goes out first, which keeps events in job order, and reset runs last.
      flushUnprinted();
      emit(start, start + 2, Initialise{});
      reset();
      pos_ += 2;
      return;
    case 'E':
      if (!need(3)) return;
      // Only the lowest bit counts, so 1 and '1' (0x31) both turn bold on. No event is emitted;
      // the style shows in the runs that follow.
      style_.bold = at(start + 2) & 1;
      pos_ += 3;
      return;
    case 'a': {
      if (!need(3)) return;
      const auto align = alignmentOf(at(start + 2));
      if (!align) flag(start, start + 3, Unknown::Reason::InvalidParameter);
      else if (!line_) align_ = *align;  // ignored inside a line, as on paper
      pos_ += 3;
      return;
    }
    case 'd':
      if (!need(3)) return;
      // The line ends where the command starts, so the two events do not overlap. With nothing
      // buffered, only the feed is reported.
      if (line_) endLine(true, start);  // ESC d prints what is buffered
      emit(start, start + 3, Feed{at(start + 2)});
      pos_ += 3;
      return;
    case 'B':
      if (!need(4)) return;
      emit(start, start + 4, Beep{at(start + 2), at(start + 3)});
      pos_ += 4;
      return;
    case 'p': {
      if (!need(5)) return;
      const std::uint8_t m = at(start + 2);
      if (m == 0 || m == '0' || m == 1 || m == '1') {
        // The digits '0' and '1' have the same lowest bit as 0 and 1, so one test covers both
        // forms.
        const int pin = (m & 1) ? 5 : 2;
        // Times are sent in units of 2 ms: a byte of 25 means 50 ms.
        emit(start, start + 5, DrawerPulse{pin, at(start + 3) * 2, at(start + 4) * 2});
      } else {
        flag(start, start + 5, Unknown::Reason::InvalidParameter);
      }
      pos_ += 5;
      return;
    }
    default:
      unrecognisedCommand();
  }
}

void DecoderState::unrecognisedCommand() {
  // A control byte after the prefix starts its own command, so it is kept.
  const std::size_t length = at(pos_ + 1) < 0x20 ? 1 : 2;
  flag(pos_, pos_ + length, Unknown::Reason::Unrecognised);
  pos_ += length;
}

void DecoderState::appendText(std::uint8_t byte) {
  if (!line_) {
    // The line takes its alignment here, at its first byte, and keeps it to the end.
    line_ = TextLine{align_, {}, true};
    lineStart_ = pos_;
  }
  auto& runs = line_->runs;
  // Comparing with the last run, not with the last command, means that switching bold on and off
  // again with no text between starts no new run.
  if (runs.empty() || runs.back().style != style_) runs.push_back({"", style_});
  runs.back().text.push_back(static_cast<char>(byte));
}

// Closes the open line, or makes an empty one at pos_ if none is open; end is the offset just past
// its last byte.
void DecoderState::endLine(bool printed, std::size_t end) {
  if (!line_) {
    line_ = TextLine{align_, {}, true};
    lineStart_ = pos_;
  }
  // Keeps the rule that a line has at least one run.
  if (line_->runs.empty()) line_->runs.push_back({"", style_});
  line_->printed = printed;
  emit(lineStart_, end, std::move(*line_));
  // Moving the value out leaves the optional engaged, so without this reset the next text would be
  // added to the old line.
  line_.reset();
}

void DecoderState::flushUnprinted() {
  if (line_) endLine(false, pos_);
}

// The range is half open: start 57 and end 59 give offset 57, size 2.
void DecoderState::emit(std::size_t start, std::size_t end, EventDetail detail) {
  events_.push_back({start, end - start, std::move(detail)});
}

void DecoderState::flag(std::size_t start, std::size_t end, Unknown::Reason reason) {
  std::vector<std::uint8_t> bytes(job_.begin() + start, job_.begin() + end);
  // Neighbouring unrecognised bytes join into one event, so a stretch of noise is a single entry.
  // The offsets must touch; text or a skipped CR in between keeps them apart, and other reasons
  // are never merged.
  if (reason == Unknown::Reason::Unrecognised && !events_.empty()) {
    auto& last = events_.back();
    auto* unknown = std::get_if<Unknown>(&last.detail);
    if (unknown && unknown->reason == reason && last.offset + last.size == start) {
      unknown->bytes.insert(unknown->bytes.end(), bytes.begin(), bytes.end());
      last.size += bytes.size();
      return;
    }
  }
  emit(start, end, Unknown{std::move(bytes), reason});
}

bool DecoderState::need(std::size_t count) {
  // Comparing the bytes left avoids a sum that could overflow; it relies on pos_ never passing the
  // end of the job.
  if (job_.size() - pos_ >= count) return true;
  flag(pos_, job_.size(), Unknown::Reason::Truncated);
  pos_ = job_.size();
  return false;
}

// Returns to power-on settings, dropping any stored QR data too. The position, the events and an
// open line are untouched, so the caller flushes the line first.
void DecoderState::reset() {
  align_ = Alignment::Left;
  style_ = {};
  qr_ = {};
  qrStored_ = false;
}

}  // namespace detail
}  // namespace pantrova::escpos
