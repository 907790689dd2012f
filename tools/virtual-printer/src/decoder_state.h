#pragma once
// The decoder's walk over a job: the printer state the commands change and
// the line being filled. ESC and GS commands live in separate files.
#include <optional>

#include "pantrova/escpos/decoder.h"

namespace pantrova::escpos::detail {

class DecoderState {
 public:
  explicit DecoderState(Bytes job) : job_(job) {}
  std::vector<Event> run();

 private:
  void step();
  void escCommand();
  void gsCommand();
  void twoDimensionalCode();
  void qrFunction(std::size_t start, std::size_t end);
  void rasterImage();
  void unrecognisedCommand();

  void appendText(std::uint8_t byte);
  void endLine(bool printed, std::size_t end);
  // A command that prints on its own line leaves any buffered text unprinted.
  void flushUnprinted();
  void emit(std::size_t start, std::size_t end, EventDetail detail);
  void flag(std::size_t start, std::size_t end, Unknown::Reason reason);
  void reset();

  // True when `count` bytes after the command's start exist; otherwise the
  // rest of the job is flagged as truncated and the walk ends.
  bool need(std::size_t count);
  std::uint8_t at(std::size_t index) const { return job_[index]; }

  Bytes job_;
  std::size_t pos_ = 0;
  std::vector<Event> events_;

  Alignment align_ = Alignment::Left;
  TextStyle style_;
  QrCode qr_;  // settings and payload stored by GS ( k
  bool qrStored_ = false;

  std::optional<TextLine> line_;
  std::size_t lineStart_ = 0;
};

}  // namespace pantrova::escpos::detail
