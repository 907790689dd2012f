// The printer over real loopback sockets, as the counter's raw TCP print
// command reaches it: connect, send everything, close.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <png.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>

#include "escpos_bytes.h"
#include "pantrova/escpos/decoder.h"
#include "printer_process.h"

using namespace escpos_bytes;
namespace fs = std::filesystem;

namespace {

// Gives a blocking socket that the caller must close, or -1 with nothing left open. The kernel
// completes the handshake, so a connect can succeed before the printer accepts.
int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends the whole job and closes; false when a send failed.
bool sendJob(int port, const std::string& job) {
  const int fd = connectTo(port);
  if (fd < 0) return false;
  std::size_t sent = 0;
  while (sent < job.size()) {
    // May take only part of the job, hence the loop. MSG_NOSIGNAL turns a write to a reset
    // connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(fd, job.data() + sent, job.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  close(fd);
  return sent == job.size();
}

// A file that cannot be opened gives an empty string, so a missing job shows up as a failed
// comparison.
std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct PngSize {
  png_uint_32 width = 0, height = 0;
};

// Decodes the whole image, so a damaged file fails here.
std::optional<PngSize> readPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: gray is one byte a
  // pixel, so a 576-dot row needs 576 bytes.
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
  return PngSize{image.width, image.height};
}

// Zero parameters go through bytes(), as a string literal would end at the NUL. The raster is 4
// bytes by 8 rows, so it needs 32 data bytes and previews as 32x8 dots.
const std::string kJobWithQrAndImage = ESC + "@" + ESC + "a\x01" + ESC + "E\x01" + "KITCHEN\n" + ESC +
                                       bytes({'E', 0}) + ESC + bytes({'a', 0}) + "2 x Butter Naan\n" + ESC + "a\x01" +
                                       qrSequence("https://e.example/b/A12", 6) + "\n" + ESC + bytes({'a', 0}) +
                                       raster(4, 8, std::string(32, '\x5a')) + ESC + "d\x04" + GS +
                                       bytes({'V', 66, 0});

}  // namespace

TEST(VirtualPrinter, CapturesJobsWithTheirPreviews) {
  struct Case {
    const char* name;
    std::vector<std::string> paperFlag;
    png_uint_32 width;
  };
  const Case cases[] = {
      {"default 80 mm", {}, 576},
      {"58 mm", {"--paper", "58"}, 384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Numbering follows the folder's contents, so each case needs its own folder to start at job
    // 1.
    const ScratchDir out;
    std::vector<std::string> args{"--port", "0", "--out", out.path().string()};
    args.insert(args.end(), c.paperFlag.begin(), c.paperFlag.end());
    PrinterProcess printer(args);
    ASSERT_GT(printer.port(), 0);
    ASSERT_TRUE(sendJob(printer.port(), kJobWithQrAndImage));
    // The printer reports a job only after saveJob has returned, so the files can be read once
    // this line is seen. A finished sendJob proves only that the kernel took the bytes.
    const auto done = printer.waitForLine("job 1:");
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, "[printer] job 1: " + std::to_string(kJobWithQrAndImage.size()) + " bytes");

    EXPECT_EQ(fileText(out.path() / "job-0001.bin"), kJobWithQrAndImage);
    const std::string preview = fileText(out.path() / "job-0001.txt");
    EXPECT_EQ(preview, pantrova::escpos::previewOf(kJobWithQrAndImage));
    EXPECT_NE(preview.find("[center][qr size=6 ec=M] https://e.example/b/A12\n"), std::string::npos);
    EXPECT_NE(preview.find("[left][image 32x8]\n"), std::string::npos);
    const auto png = readPng(out.path() / "job-0001.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, c.width);
    EXPECT_GT(png->height, 200u) << "text, a QR code, an image and four lines of feed";
    EXPECT_EQ(printer.stop(), 0);
  }
}

TEST(VirtualPrinter, EveryConnectionIsOneNumberedJobAndARestartKeepsCounting) {
  const ScratchDir out;
  {
    PrinterProcess printer({"--port", "0", "--out", out.path().string()});
    ASSERT_TRUE(sendJob(printer.port(), "first\n"));
    ASSERT_TRUE(printer.waitForLine("job 1: 6 bytes"));
    // The printer's first read finds the connection closed, yet keepJob still runs and uses up
    // number 2.
    ASSERT_TRUE(sendJob(printer.port(), ""));
    ASSERT_TRUE(printer.waitForLine("job 2: 0 bytes")) << "an empty connection is an empty job";
    EXPECT_EQ(printer.stop(SIGINT), 0);
  }
  // The new process has no counter to inherit and takes its next number from the folder, so
  // reaching 3 also shows that the empty job left its mark there.
  PrinterProcess again({"--port", "0", "--out", out.path().string()});
  ASSERT_TRUE(sendJob(again.port(), "third\n"));
  ASSERT_TRUE(again.waitForLine("job 3: 6 bytes"));
  EXPECT_EQ(fileText(out.path() / "job-0001.bin"), "first\n");
  EXPECT_EQ(fileText(out.path() / "job-0003.txt"), "[left] third\n");
  EXPECT_EQ(again.stop(), 0);
}

// The pace itself is read_pace_test's; here the slow reader still keeps a whole job.
TEST(VirtualPrinter, SlowReaderKeepsTheWholeJob) {
  const ScratchDir out;
  // At 2000 bytes a second a tick allows 200, so the 300-byte job has to be joined from at least
  // two reads, the second a tick later.
  PrinterProcess printer({"--port", "0", "--out", out.path().string(), "--slow-reader", "2000"});
  const std::string job(300, 'x');
  ASSERT_TRUE(sendJob(printer.port(), job));
  ASSERT_TRUE(printer.waitForLine("job 1: 300 bytes"));
  EXPECT_EQ(fileText(out.path() / "job-0001.bin"), job);
  EXPECT_EQ(printer.stop(), 0);
}

TEST(VirtualPrinter, SlowReaderMakesASendersTimeOutFire) {
  const ScratchDir out;
  PrinterProcess printer({"--port", "0", "--out", out.path().string(), "--slow-reader", "1000"});
  const int fd = connectTo(printer.port());
  ASSERT_GE(fd, 0);
  // Small buffers at both ends fill quickly; a large send buffer could absorb much of the job
  // before any send blocks.
  const int sendBuffer = 4096;
  const timeval timeout{0, 300000};
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  // At 1000 bytes a second this 1,048,576-byte job would take over 17 minutes, so the sender
  // stalls long before its end.
  const std::string job(1 << 20, 'y');
  std::size_t sent = 0;
  ssize_t n = 0;
  // A send that times out after queuing some bytes returns their count, so the loop goes on until
  // one call queues nothing for 300 ms and returns -1.
  while (sent < job.size() && (n = send(fd, job.data() + sent, job.size() - sent, MSG_NOSIGNAL)) > 0)
    sent += static_cast<std::size_t>(n);
  EXPECT_TRUE(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) << "the send timed out";
  EXPECT_LT(sent, job.size());
  close(fd);
  // Stopping mid-job keeps what had arrived.
  EXPECT_EQ(printer.stop(), 0);
  // Bytes still in the socket buffers at the stop are never read, so the file holds a prefix of
  // what was sent, not necessarily all of it.
  const std::string kept = fileText(out.path() / "job-0001.bin");
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LE(kept.size(), sent);
  EXPECT_EQ(kept, job.substr(0, kept.size()));
}

TEST(VirtualPrinter, RefuseAfterAcceptDropsTheConnectionUnread) {
  const ScratchDir out;
  PrinterProcess printer({"--port", "0", "--out", out.path().string(), "--refuse-after-accept"});
  const int fd = connectTo(printer.port());
  ASSERT_GE(fd, 0) << "the connection itself is accepted";
  const timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  char byte;
  EXPECT_LE(recv(fd, &byte, 1, 0), 0);
  // This tells a reset from a quiet close: after a quiet close the recv above would return 0, but
  // this first send would still be accepted and return 1.
  EXPECT_EQ(send(fd, "x", 1, MSG_NOSIGNAL), -1) << "the printer reset the connection";
  close(fd);
  EXPECT_EQ(printer.stop(), 0);
  EXPECT_NE(printer.errors().find("[printer] refused a connection"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(out.path())) << "no job is kept";
}

TEST(VirtualPrinter, RejectsBadCommandLines) {
  // Each line breaks one rule, such as a missing option or value, or a port above 65535. A rate of
  // 0 is refused here although 0 in Options means unlimited reading.
  const std::vector<std::vector<std::string>> lines = {
      {"--out", "/tmp/x"},
      {"--port", "0"},
      {"--port", "70000", "--out", "/tmp/x"},
      {"--port", "0", "--out", "/tmp/x", "--paper", "70"},
      {"--port", "0", "--out", "/tmp/x", "--slow-reader", "0"},
      {"--port", "0", "--out", "/tmp/x", "--colour"},
      {"--port", "0", "--out"},
  };
  for (const auto& line : lines) {
    PrinterProcess printer(line);
    EXPECT_EQ(printer.waitForExit(), 2);
    EXPECT_NE(printer.errors().find("usage: virtual-printer"), std::string::npos);
  }
}
