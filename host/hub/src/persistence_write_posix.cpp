#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "pantrova/hub/hub_persistence.h"
#include "persistence_document.h"

namespace pantrova::hub {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool closeNow() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Starts the disk writing a range already handed to the kernel, so the disk
// works while the rest is still being serialised and the final fsync waits
// for the tail only.
void startWriteback(int fd, off_t offset, std::size_t length) {
#if defined(__linux__)
  (void)::sync_file_range(fd, offset, static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)offset, (void)length;
#endif
}

// Streams the pieces of a document to the file in large writes, so a save
// needs no second copy of the whole state in memory.
class FileSink {
 public:
  static constexpr std::size_t kBufferBytes = 1 << 20;

  explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kBufferBytes); }
  void operator+=(std::string_view piece) {
    if (buffer_.size() + piece.size() > kBufferBytes) flush();
    if (piece.size() >= kBufferBytes) {
      write(piece);
    } else {
      buffer_ += piece;
    }
  }
  void operator+=(char c) {
    if (buffer_.size() == kBufferBytes) flush();
    buffer_ += c;
  }
  [[nodiscard]] bool finish() {
    flush();
    return ok_;
  }

 private:
  void flush() {
    write(buffer_);
    buffer_.clear();
  }
  void write(std::string_view bytes) {
    ok_ = ok_ && writeAll(fd_, bytes);
    if (!ok_) return;
    startWriteback(fd_, written_, bytes.size());
    written_ += static_cast<off_t>(bytes.size());
  }
  int fd_;
  bool ok_ = true;
  off_t written_ = 0;
  std::string buffer_;
};

template <typename Fill>
bool writeDurably(const std::filesystem::path& file, Fill fill) {
  FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.get() < 0) return false;
  return fill(out.get()) && ::fsync(out.get()) == 0 && out.closeNow();
}

// Makes the rename itself survive a power cut.
bool syncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// rename() replaces the old file in one step here; Windows needs MoveFileEx
// with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH for the same.
template <typename Fill>
bool replaceStateFile(const std::filesystem::path& folder, Fill fill) {
  const auto temp = folder / kStateTempName;
  if (!writeDurably(temp, fill)) return false;
  if (std::rename(temp.c_str(), (folder / kStateFileName).c_str()) != 0) return false;
  return syncFolder(folder);
}

}  // namespace

bool writeStateFile(const std::filesystem::path& folder, std::string_view text) {
  return replaceStateFile(folder, [&](int fd) { return writeAll(fd, text); });
}

bool writeStateFile(const std::filesystem::path& folder, const HubStateCopy& copy) {
  return replaceStateFile(folder, [&](int fd) {
    FileSink sink(fd);
    internal::writeStateDocument(sink, copy);
    return sink.finish();
  });
}

}  // namespace pantrova::hub
