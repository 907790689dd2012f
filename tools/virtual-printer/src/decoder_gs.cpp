// The GS commands: character size, cut, QR code and raster image.
#include "decoder_state.h"

namespace pantrova::escpos::detail {

namespace {
constexpr std::uint8_t kQrSymbol = 49;  // cn of GS ( k for QR codes
constexpr std::size_t kHeader = 5;      // GS ( k pL pH

// Returns nothing for any other value. gsCommand treats m of 65 and above as the forms that carry
// a feed byte, so a value added here must fit that test too.
std::optional<Cut::Kind> cutKindOf(std::uint8_t m) {
  switch (m) {
    case 0: case '0': case 65: return Cut::Kind::Full;
    case 1: case '1': case 66: return Cut::Kind::Partial;
    default: return std::nullopt;
  }
}
}  // namespace

// Here pos_ is the command's first byte and the selector is the next one. A failed need() has
// already flagged the rest of the job and ended the walk, so the branches just return.
void DecoderState::gsCommand() {
  if (!need(2)) return;
  const std::size_t start = pos_;
  switch (at(start + 1)) {
    case '!': {
      if (!need(3)) return;
      const std::uint8_t n = at(start + 2);
      // Bits 3 and 7 lie outside the two three-bit size fields, so a value such as 0x08 is flagged
      // and the style stays as it was.
      if (n & 0x88) {
        flag(start, start + 3, Unknown::Reason::InvalidParameter);
      } else {
        // Each field holds the scale minus one, giving 1 to 8: n = 0x21 sets width 3 and height 2.
        style_.widthScale = ((n >> 4) & 7) + 1;
        style_.heightScale = (n & 7) + 1;
      }
      pos_ += 3;
      return;
    }
    case 'V': {
      if (!need(3)) return;
      const std::uint8_t m = at(start + 2);
      const auto kind = cutKindOf(m);
      if (!kind) {
        flag(start, start + 3, Unknown::Reason::InvalidParameter);
        pos_ += 3;
        return;
      }
      const bool withFeed = m >= 65;
      // The feed byte is asked for only in the forms that have it, so a short cut as the last
      // three bytes of a job is not taken as truncated.
      if (withFeed && !need(4)) return;
      // Runs only once the cut has passed its checks, and before emit, so buffered text is dealt
      // with ahead of the cut.
      flushUnprinted();
      const std::size_t end = start + (withFeed ? 4 : 3);
      emit(start, end, Cut{*kind, withFeed ? at(start + 3) : 0});
      pos_ = end;
      return;
    }
    case '(':
      twoDimensionalCode();
      return;
    case 'v':
      rasterImage();
      return;
    default:
      unrecognisedCommand();
  }
}

// Every GS ( command carries its length, so even unknown ones are skipped whole.
void DecoderState::twoDimensionalCode() {
  if (!need(kHeader)) return;
  const std::size_t start = pos_;
  // The length is low byte first and counts what follows the header: 4 and 0 mean four bytes, so
  // the command ends at start + 9.
  const std::size_t length = at(start + 3) + 256u * at(start + 4);
  if (!need(kHeader + length)) return;
  const std::size_t end = start + kHeader + length;
  // The length test must come before the read at start + 5. It also guarantees the function byte
  // that qrFunction reads at start + 6.
  if (at(start + 2) == 'k' && length >= 2 && at(start + 5) == kQrSymbol) {
    qrFunction(start, end);
  } else {
    flag(start, end, Unknown::Reason::Unrecognised);
  }
  // Moves past the command whatever came of it, which is why qrFunction can return from anywhere
  // without touching pos_.
  pos_ = end;
}

// Settings and payload gather in qr_ over several commands until function 81 prints them. With a
// length of 4, the parameters start at start + 7 and count is 2. A rejected command leaves qr_
// unchanged.
void DecoderState::qrFunction(std::size_t start, std::size_t end) {
  const std::uint8_t function = at(start + 6);
  const std::size_t params = start + 7;
  const std::size_t count = end - params;
  const auto invalid = [&] { flag(start, end, Unknown::Reason::InvalidParameter); };
  switch (function) {
    case 65:  // model: 49 model 1, 50 model 2, 51 micro
      // The count is tested first, because with no parameters at(params) would read past this
      // command.
      if (count != 2 || at(params) < 49 || at(params) > 51) return invalid();
      qr_.model = at(params) - 48;
      return;
    case 67:  // module size in dots
      if (count != 1 || at(params) < 1 || at(params) > 16) return invalid();
      qr_.moduleSize = at(params);
      return;
    case 69:  // error correction 48..51 = L M Q H
      if (count != 1 || at(params) < 48 || at(params) > 51) return invalid();
      qr_.errorLevel = "LMQH"[at(params) - 48];
      return;
    case 80:  // store the payload
      // A count of 1 is valid: it stores an empty payload, and qrStored_ still becomes true.
      if (count < 1 || at(params) != 48) return invalid();
      // The + 1 skips the leading 48. A new payload replaces the previous one.
      qr_.payload.assign(job_.begin() + params + 1, job_.begin() + end);
      qrStored_ = true;
      return;
    case 81:  // print the stored symbol
      if (count != 1 || at(params) != 48) return invalid();
      if (!qrStored_) return flag(start, end, Unknown::Reason::NothingToPrint);
      flushUnprinted();
      // Alignment is the one in force at printing, not at storing. The event gets a copy of qr_,
      // so the same symbol can be printed again.
      qr_.align = align_;
      emit(start, end, qr_);
      return;
    default:
      flag(start, end, Unknown::Reason::Unrecognised);
  }
}

void DecoderState::rasterImage() {
  if (!need(3)) return;
  if (at(pos_ + 2) != '0') return unrecognisedCommand();
  constexpr std::size_t kRasterHeader = 8;  // GS v 0 m xL xH yL yH
  if (!need(kRasterHeader)) return;
  const std::size_t start = pos_;
  const std::uint8_t m = at(start + 3);
  // Width is counted in bytes of eight dots and height in rows: 48 and 0 give 384 dots.
  const std::size_t bytesPerRow = at(start + 4) + 256u * at(start + 5);
  const std::size_t rows = at(start + 6) + 256u * at(start + 7);
  // The mode may be a number 0 to 3 or the digit '0' to '3'.
  if (!(m <= 3 || (m >= 48 && m <= 51))) {
    flag(start, start + kRasterHeader, Unknown::Reason::InvalidParameter);
    pos_ += kRasterHeader;
    return;
  }
  if (!need(kRasterHeader + bytesPerRow * rows)) return;
  const std::size_t end = start + kRasterHeader + bytesPerRow * rows;
  flushUnprinted();
  RasterImage image;
  image.widthDots = static_cast<int>(bytesPerRow * 8);
  image.height = static_cast<int>(rows);
  // The digits 48 to 51 have the same two low bits as 0 to 3, so both forms give one mode: 50
  // becomes 2.
  image.mode = m & 3;
  image.bits.assign(job_.begin() + start + kRasterHeader, job_.begin() + end);
  image.align = align_;
  emit(start, end, std::move(image));
  pos_ = end;
}

}  // namespace pantrova::escpos::detail
