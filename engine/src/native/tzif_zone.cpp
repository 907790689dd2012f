/*
 * Turns the bytes of a TZif file into transitions, each with the offset in force after it, and
 * answers offset lookups from them. Reading is one forward pass of a cursor: a header, a jump over
 * the first block, the second header, that block's tables in stored order and last the footer. A
 * file that fails a header, length or type index check gives none rather than a half-filled zone.
 */
#include "tzif_zone.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pantrova::engine::native {
namespace {

// A cursor over the whole file in memory. bigEndian() and byte() check no bounds, so has() must
// cover their bytes beforehand.
class Bytes {
 public:
  explicit Bytes(std::string data) : data_(std::move(data)) {}
  bool has(std::size_t n) const { return at_ + n <= data_.size(); }
  void skip(std::size_t n) { at_ += n; }
  std::int64_t bigEndian(std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(data_[at_ + i]);
    at_ += n;
    // Four-byte values are signed: FF FF FF FF must become -1, not 4294967295, or offsets west of
    // UTC would be wrong.
    if (n == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<std::int64_t>(v);
  }
  unsigned char byte() { return static_cast<unsigned char>(data_[at_++]); }
  std::string_view rest() const { return std::string_view(data_).substr(std::min(at_, data_.size())); }
  std::string_view at(std::size_t offset) const { return std::string_view(data_).substr(offset); }
  std::size_t position() const { return at_; }

 private:
  std::string data_;
  std::size_t at_ = 0;
};

struct Counts {
  std::size_t isUt, isStd, leap, time, type, chars;
};

std::optional<Counts> header(Bytes& b) {
  if (!b.has(44) || b.at(b.position()).substr(0, 4) != "TZif") return std::nullopt;
  b.skip(4);
  const unsigned char version = b.byte();
  b.skip(15);
  Counts c{};
  for (std::size_t* n : {&c.isUt, &c.isStd, &c.leap, &c.time, &c.type, &c.chars}) {
    *n = static_cast<std::size_t>(b.bigEndian(4));
  }
  // At least one type is required because read() takes offsets.front().
  if (version < '2' || c.type == 0) return std::nullopt;
  return c;
}

}  // namespace

std::optional<TzifZone> TzifZone::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes b{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  // The first block has 32-bit times and is skipped for the second, 64-bit one.
  const auto v1 = header(b);
  if (!v1) return std::nullopt;
  // Each transition takes 4 bytes of time and 1 of type index here, each leap second 4 + 4.
  b.skip(v1->time * 5 + v1->type * 6 + v1->chars + v1->leap * 8 + v1->isStd + v1->isUt);
  const auto c = header(b);
  // Times now take 8 bytes, hence 9 per transition and 12 per leap second. This one check covers
  // every table read below.
  if (!c || !b.has(c->time * 9 + c->type * 6 + c->chars + c->leap * 12 + c->isStd + c->isUt)) {
    return std::nullopt;
  }
  TzifZone zone;
  for (std::size_t i = 0; i < c->time; ++i) zone.transitions_.push_back(b.bigEndian(8));
  std::vector<std::size_t> typeOf;
  for (std::size_t i = 0; i < c->time; ++i) typeOf.push_back(b.byte());
  std::vector<std::int32_t> offsets;
  for (std::size_t i = 0; i < c->type; ++i) {
    offsets.push_back(static_cast<std::int32_t>(b.bigEndian(4)));
    b.skip(2);  // is-daylight flag and abbreviation
  }
  for (std::size_t type : typeOf) {
    if (type >= offsets.size()) return std::nullopt;
    zone.offsetAfter_.push_back(offsets[type]);
  }
  zone.offsetBeforeFirst_ = offsets.front();
  b.skip(c->chars + c->leap * 12 + c->isStd + c->isUt);
  // The footer: "\n" rule "\n".
  std::string_view footer = b.rest();
  if (footer.size() >= 2 && footer.front() == '\n') {
    footer = footer.substr(1, footer.find('\n', 1) - 1);
    if (!footer.empty()) zone.footer_ = PosixZoneRule::parse(footer);
  }
  return zone;
}

std::int64_t TzifZone::utcOffsetAt(std::int64_t epochSeconds) const {
  // Finds the first transition later than the instant, so an instant exactly on a transition
  // already has the new offset: with transitions 100 and 200, instant 100 gives index 0.
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), epochSeconds);
  if (after == transitions_.begin()) return offsetBeforeFirst_;
  if (after == transitions_.end() && footer_) return footer_->utcOffsetAt(epochSeconds);
  return offsetAfter_[static_cast<std::size_t>(after - transitions_.begin() - 1)];
}

}  // namespace pantrova::engine::native
