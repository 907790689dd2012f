#include "key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pantrova::platform {

namespace {

std::string because(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// write may take fewer bytes than asked, so the rest is sent again; an interrupted call is simply
// repeated.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

// The key is written whole under a private name and then linked into place,
// so no reader ever sees half a key and an existing key is never replaced.
std::string createKeyFile(const std::filesystem::path& file) {
  SecretKey key;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return "No random bytes for the secret key";
  std::string partial = file.string() + ".XXXXXX";
  // mkostemp replaces the six X in place, so partial holds the real name afterwards.
  const int fd = ::mkostemp(partial.data(), O_CLOEXEC);  // O_EXCL, mode 0600
  if (fd < 0) return because("The secret key could not be made");
  // fsync comes before the link, so the final name is not given to data that has yet to reach the
  // disk.
  const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
  std::string failure = written ? "" : because("The secret key could not be written");
  ::close(fd);
  // link fails on an existing target where rename would replace it. EEXIST means another copy was
  // first, which is fine: its key is the one read afterwards.
  if (written && ::link(partial.c_str(), file.c_str()) != 0 && errno != EEXIST) {
    failure = because("The secret key could not be stored");
  }
  ::unlink(partial.c_str());
  return failure;
}

// Only a plain file of this user that no one else may read holds the key.
KeyFileResult readKeyFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {std::nullopt, because("The secret key could not be read")};
  if (!S_ISREG(info.st_mode)) return {std::nullopt, "The secret key file is not a plain file"};
  if (info.st_uid != ::geteuid()) return {std::nullopt, "The secret key file belongs to another user"};
  if ((info.st_mode & 077) != 0) return {std::nullopt, "The secret key file is open to other users"};
  SecretKey key;
  if (info.st_size != static_cast<off_t>(key.size()) ||
      ::read(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
    return {std::nullopt, "The secret key file is damaged"};
  }
  return {key, {}};
}

// Never follows a link, never waits on a FIFO or a device: the checks after
// opening refuse them.
int openKeyFile(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

// Reads the open file, or words why it could not be opened (errno of the open).
KeyFileResult readOpened(int fd) {
  if (fd < 0 && errno == ELOOP) return {std::nullopt, "The secret key file is a link, not a plain file"};
  if (fd < 0) return {std::nullopt, because("The secret key could not be read")};
  KeyFileResult result = readKeyFile(fd);
  ::close(fd);
  return result;
}

}  // namespace

KeyFileResult loadOrCreateKeyFile(const std::filesystem::path& file) {
  int fd = openKeyFile(file);
  if (fd < 0 && errno == ENOENT) {
    if (std::string failure = createKeyFile(file); !failure.empty()) return {std::nullopt, failure};
    fd = openKeyFile(file);
  }
  return readOpened(fd);
}

std::optional<KeyFileResult> readExistingKeyFile(const std::filesystem::path& file) {
  const int fd = openKeyFile(file);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  return readOpened(fd);
}

}  // namespace pantrova::platform
