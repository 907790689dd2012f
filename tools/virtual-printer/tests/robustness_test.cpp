// Damaged and random jobs: the decoder flags what it cannot read, never
// reads past the end and never crashes; the previews survive them too.
#include <gtest/gtest.h>

#include <random>

#include "escpos_bytes.h"
#include "guarded_bytes.h"
#include "pantrova/escpos/decoder.h"
#include "pantrova/escpos/paper.h"

using namespace pantrova::escpos;
using namespace escpos_bytes;

namespace {

// An unknown event must carry exactly the bytes of its span. A failed ASSERT leaves only this
// helper, so the caller has to check for failures itself.
void expectEventsInsideTheJob(std::string_view job, const std::vector<Event>& events) {
  for (const auto& event : events) {
    ASSERT_LE(event.offset + event.size, job.size());
    if (const auto* unknown = std::get_if<Unknown>(&event.detail)) {
      ASSERT_EQ(unknown->bytes.size(), event.size);
      EXPECT_EQ(std::string(unknown->bytes.begin(), unknown->bytes.end()), job.substr(event.offset, event.size));
    }
  }
}

}  // namespace

TEST(DecoderRobustness, CommandsCutShortAtTheEndAreFlaggedTruncated) {
  // Each entry is one complete command, so every shorter piece of it lacks at least one byte the
  // decoder needs.
  const std::string commands[] = {
      ESC + "a\x01",
      ESC + "E\x01",
      ESC + "d\x04",
      ESC + "B\x03\x02",
      ESC + bytes({'p', 0, 25, 250}),
      GS + "!\x11",
      GS + bytes({'V', 66, 0}),
      GS + bytes({'(', 'k', 4, 0, '1', 'A', '2', 0}),
      GS + bytes({'(', 'k', 8, 0, '1', 'P', '0', 'p', 'a', 'y', 'l', 'o'}),
      GS + bytes({'(', 'k', 3, 0, '1', 'Q', '0'}),
      raster(2, 2, "abcd"),
  };
  const std::string before = "text\n";
  for (const auto& command : commands) {
    // A three-byte command such as ESC a is tried with 1 and 2 bytes; 0 would leave no command and
    // 3 would leave nothing missing.
    for (std::size_t cut = 1; cut < command.size(); ++cut) {
      const std::string job = before + command.substr(0, cut);
      SCOPED_TRACE(previewOf(job));
      const GuardedBytes guarded(job);
      const auto events = decode(guarded.view());
      ASSERT_FALSE(events.empty());
      const auto* unknown = std::get_if<Unknown>(&events.back().detail);
      ASSERT_NE(unknown, nullptr);
      EXPECT_EQ(unknown->reason, Unknown::Reason::Truncated);
      // The fragment starts at 5, right after "text\n", and must be a single event. That shows the
      // intact text isn't drawn into it and its bytes aren't split into several reports.
      EXPECT_EQ(events.back().offset, before.size());
      EXPECT_EQ(events.back().size, cut);
    }
  }
}

TEST(DecoderRobustness, RandomBytesNeverCrashOrEscapeTheJob) {
  // Command-heavy alphabets reach deep into the parsers; plain bytes test the rest.
  const std::string commandBytes = ESC + GS + "\n(kv0123@EadBpV!AQPCE" + bytes({0, 1, 2, 3, 48, 49, 255});
  struct Case {
    const char* name;
    unsigned seed;
    bool commandHeavy;
    std::size_t maxLength;
  };
  // Fixed seeds repeat the same jobs on each run with the same standard library, so a failure can
  // be reproduced.
  const Case cases[] = {
      {"any bytes, short", 1, false, 64},
      {"any bytes, long", 2, false, 4000},
      {"command bytes, short", 3, true, 32},
      {"command bytes, long", 4, true, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(c.seed);
    for (int round = 0; round < 300; ++round) {
      // The length may be 0, so empty jobs are covered as well.
      std::string job(std::uniform_int_distribution<std::size_t>(0, c.maxLength)(random), '\0');
      for (auto& byte : job) {
        byte = c.commandHeavy ? commandBytes[random() % commandBytes.size()] : static_cast<char>(random());
      }
      const GuardedBytes guarded(job);
      const auto events = decode(guarded.view());
      expectEventsInsideTheJob(job, events);
      // The text is dropped, because for random input the point is that rendering returns at all.
      renderPreview(events);
      EXPECT_EQ(renderPaper(events, kPaper58Dots).widthDots, kPaper58Dots);
      if (HasFailure()) return;  // one report, not hundreds
    }
  }
}

TEST(DecoderRobustness, HugeDeclaredSizesOnlyReadWhatIsThere) {
  // 65535 bytes by 65535 rows is 4294836225, more than a signed 32-bit number holds, so a size
  // worked out in int would overflow. The QR command declares 65535 bytes where six follow.
  const std::string jobs[] = {
      raster(0xFFFF, 0xFFFF, "abc"),
      GS + bytes({'(', 'k', 0xFF, 0xFF, '1', 'P', '0'}) + "abc",
  };
  for (const auto& job : jobs) {
    const GuardedBytes guarded(job);
    const auto events = decode(guarded.view());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<Unknown>(events[0].detail).reason, Unknown::Reason::Truncated);
    // The whole rest of the job belongs to the truncated command; none of it may come back as
    // text.
    EXPECT_EQ(events[0].size, job.size());
  }
}
