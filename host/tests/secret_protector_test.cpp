/*
 * Tests sealing and opening of small secrets with a key kept in a file, and when the desktop
 * keyring may be asked for it. Most tests build a protector on a fresh folder, put something at
 * the key's path or alter the sealed text, and then compare the failure sentence. Separate
 * protectors on one folder stand for separate runs or copies of the program and must agree on one
 * key. The last test plants a listening socket as the session bus and counts whether anyone calls
 * it.
 */
#include "pantrova/platform/secret_protector.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace pantrova::platform {
namespace {

// One sentence for every way the text can be bad, so the answer does not give away which check
// failed.
constexpr const char* kCannotOpen = "The sealed text is damaged or was sealed for another user";

class SecretFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pantrova-secret-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dataFolder_ = root_ / "com.pantrova.pos";  // made on first use
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string seal(SecretProtector& protector, std::string_view text) {
    const SecretOutcome sealed = protector.protect(text);
    // Records a failure but lets the test go on, so a failed seal is reported here, before the
    // comparisons that follow from it.
    EXPECT_TRUE(sealed.ok()) << sealed.failure();
    return sealed.text();
  }

  std::filesystem::path keyFile() const { return dataFolder_ / "secret-key"; }

  std::filesystem::path root_;
  std::filesystem::path dataFolder_;
};

TEST_F(SecretFolder, SealedTextOpensAgainAcrossRuns) {
  using namespace std::string_literals;
  const std::vector<std::string> texts = {"", "dev_4f9a1c-token", std::string(5000, 'k'),
                                          "\xE0\xA4\x95 lan key \0 with a NUL"s};
  std::vector<std::string> sealed;
  {
    const auto protector = keyFileSecretProtector(dataFolder_);
    for (const auto& text : texts) sealed.push_back(seal(*protector, text));
  }
  // A new protector on the same folder has nothing in memory, so it can open the texts only with
  // the key that was stored.
  const auto nextRun = keyFileSecretProtector(dataFolder_);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    // The sealed form keeps to the base64 alphabet, so it can be stored wherever plain text can.
    EXPECT_EQ(sealed[i].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const SecretOutcome opened = nextRun->unprotect(sealed[i]);
    ASSERT_TRUE(opened.ok()) << opened.failure();
    EXPECT_EQ(opened.text(), texts[i]);
  }
}

TEST_F(SecretFolder, KeyFileIsPrivateAndMadeOnFirstUse) {
  const auto protector = keyFileSecretProtector(dataFolder_);
  // Building the protector writes nothing; the key appears with the first seal.
  EXPECT_FALSE(std::filesystem::exists(keyFile()));
  const std::string first = seal(*protector, "lan-key");
  struct stat info {};
  ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  // A fresh nonce each time: the same text never seals the same way twice.
  EXPECT_NE(seal(*protector, "lan-key"), first);
}

TEST_F(SecretFolder, DamagedOrForeignTextFailsWithOneSentence) {
  const auto protector = keyFileSecretProtector(dataFolder_);
  const std::string sealed = seal(*protector, "device-token-123");
  const auto otherUser = keyFileSecretProtector(root_ / "other-user");
  std::string flipped = sealed;
  // Picks a letter that differs from the one already there, so the text is changed whatever it
  // was.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  struct Case {
    const char* name;
    std::string sealed;
  };
  // Each case gives a different check something to catch. Four characters are one base64 group, so
  // the shortened text is not refused for an uneven length. "AQID" is well-formed but holds just
  // three bytes, and the last case changes the first two characters, which carry the first byte.
  const Case cases[] = {
      {"one character changed", flipped},
      {"cut short", sealed.substr(0, sealed.size() - 4)},
      {"not base64", "!!!!" + sealed.substr(4)},
      {"empty", ""},
      {"too short to hold a tag", "AQID"},
      {"unknown format version", "Ag" + sealed.substr(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SecretOutcome opened = protector->unprotect(c.sealed);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure(), kCannotOpen);
  }
  // Another folder stands for another user: the text is intact, but the key that sealed it is not
  // there.
  const SecretOutcome foreign = otherUser->unprotect(sealed);
  EXPECT_FALSE(foreign.ok());
  EXPECT_EQ(foreign.failure(), kCannotOpen);
}

TEST_F(SecretFolder, DamagedKeyFileIsReportedNotReplaced) {
  std::filesystem::create_directories(dataFolder_);
  // Private and owned by this user, so the size is all that is wrong: 5 bytes where a key has 32.
  std::ofstream(keyFile()) << "short";
  ::chmod(keyFile().c_str(), 0600);
  const SecretOutcome sealed = keyFileSecretProtector(dataFolder_)->protect("x");
  EXPECT_FALSE(sealed.ok());
  EXPECT_EQ(sealed.failure(), "The secret key file is damaged");
  // Still 5 bytes: writing a new key over a damaged one would lose any chance of opening what was
  // sealed with the old one.
  EXPECT_EQ(std::filesystem::file_size(keyFile()), 5u);
}

// Whatever sits at the key's path, the call answers at once (a FIFO would
// otherwise wait for a writer for ever) and nothing but a private plain file
// of this user is taken as the key.
TEST_F(SecretFolder, OnlyAPrivatePlainFileIsTakenAsTheKey) {
  // A key that would pass on its own, so the link to it can be refused for nothing but being a
  // link.
  const std::filesystem::path goodKey = root_ / "elsewhere-key";
  {
    std::ofstream(goodKey) << std::string(32, 'k');
    ::chmod(goodKey.c_str(), 0600);
  }
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* failure;
  } cases[] = {
      {"a FIFO", [](const auto& path) { ::mkfifo(path.c_str(), 0600); }, "The secret key file is not a plain file"},
      {"a link to a key", [&](const auto& path) { std::filesystem::create_symlink(goodKey, path); },
       "The secret key file is a link, not a plain file"},
      {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
       "The secret key file is not a plain file"},
      {"readable by others",
       [](const auto& path) {
         // The content has the right length for a key, which leaves the mode 0644 as the reason
         // for the refusal.
         std::ofstream(path) << std::string(32, 'k');
         ::chmod(path.c_str(), 0644);
       },
       "The secret key file is open to other users"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is removed at the end of each round, so it has to be made again here.
    std::filesystem::create_directories(dataFolder_);
    c.make(keyFile());
    const auto protector = keyFileSecretProtector(dataFolder_);
    auto sealing = std::async(std::launch::async, [&] { return protector->protect("lan-key"); });
    ASSERT_EQ(sealing.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the call hangs";
    const SecretOutcome sealed = sealing.get();
    EXPECT_FALSE(sealed.ok());
    EXPECT_EQ(sealed.failure(), c.failure);
    // Nothing stays held: once the path is cleared, the same protector makes its key.
    std::filesystem::remove_all(keyFile());
    // The same protector is used on purpose: it must not remember the earlier failure.
    EXPECT_TRUE(protector->protect("lan-key").ok());
    std::filesystem::remove_all(dataFolder_);
  }
}

TEST_F(SecretFolder, KeyFileOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  std::filesystem::create_directories(dataFolder_);
  std::ofstream(keyFile()) << std::string(32, 'k');
  ::chmod(keyFile().c_str(), 0600);
  // The mode stays 0600 and root can read the file anyway, so just a comparison of owners can
  // refuse it.
  ASSERT_EQ(::chown(keyFile().c_str(), 65534, 65534), 0);
  const SecretOutcome sealed = keyFileSecretProtector(dataFolder_)->protect("x");
  EXPECT_EQ(sealed.failure(), "The secret key file belongs to another user");
}

TEST_F(SecretFolder, LooseFolderIsMadePrivate) {
  std::filesystem::create_directories(dataFolder_);
  ::chmod(dataFolder_.c_str(), 0755);
  // A folder that is too open is tightened and then used, unlike a key file that is too open,
  // which is refused.
  EXPECT_TRUE(keyFileSecretProtector(dataFolder_)->protect("x").ok());
  struct stat info {};
  ASSERT_EQ(::stat(dataFolder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SecretFolder, CopiesRacingOnFirstUseShareOneKey) {
  constexpr int kCopies = 8;
  std::vector<std::unique_ptr<SecretProtector>> copies;
  for (int i = 0; i < kCopies; ++i) copies.push_back(keyFileSecretProtector(dataFolder_));
  // Sized beforehand, so each thread writes its own element and the vector never moves while they
  // run.
  std::vector<std::string> sealed(kCopies);
  std::vector<std::thread> threads;
  for (int i = 0; i < kCopies; ++i) {
    // The index is captured by value, because the loop goes on changing it while the threads
    // start.
    threads.emplace_back([&, i] { sealed[i] = copies[i]->protect("shared").text(); });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kCopies; ++i) {
    SCOPED_TRACE(i);
    // Each text is opened by the next copy, the last one by copy 0. Had two copies kept different
    // keys, one of these would fail.
    const SecretOutcome opened = copies[(i + 1) % kCopies]->unprotect(sealed[i]);
    ASSERT_TRUE(opened.ok()) << opened.failure();
    EXPECT_EQ(opened.text(), "shared");
  }
}

}  // namespace
}  // namespace pantrova::platform

namespace pantrova::platform {
namespace {

// A "bus" socket in the runtime folder that counts who connects and hangs up
// at once, as a bus another local user planted there might take the key.
class PlantedBus {
 public:
  // The socket listens before the thread starts, so a client can connect as soon as the
  // constructor returns.
  explicit PlantedBus(const std::filesystem::path& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds, and the zeroed last byte ends the path.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 8) != 0) {
      ADD_FAILURE() << "no socket at " << path;
    }
    acceptor_ = std::thread([this] {
      for (int peer; (peer = ::accept(fd_, nullptr, nullptr)) >= 0;) {
        // Counted before the hang-up, so a client that notices the closed connection has already
        // been counted.
        ++callers_;
        ::close(peer);
      }
    });
  }
  ~PlantedBus() {
    ::shutdown(fd_, SHUT_RDWR);
    // The shutdown makes the blocked accept return an error, which ends the loop; without it this
    // join would wait for ever. The descriptor is closed after the join, so the thread never uses
    // a number that has been given to something else.
    acceptor_.join();
    ::close(fd_);
  }
  int callers() const { return callers_; }

 private:
  int fd_ = -1;
  // Atomic because the acceptor thread counts while the test reads.
  std::atomic<int> callers_{0};
  std::thread acceptor_;
};

// Restores an environment variable when the test ends.
class SavedVariable {
 public:
  // Keeps the pointer, not a copy of the name, so the name has to outlive this object; the string
  // literals used here do.
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~SavedVariable() {
    // A variable that was not set is removed again; setting it to an empty text would not be the
    // same.
    if (saved_) setenv(name_, saved_->c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The keyring is asked over the runtime folder's bus only when that folder is
// the user's own and closed to others; in a shared one the bus may be another
// user's, who would be handed the key.
TEST_F(SecretFolder, TheKeyringIsAskedOnlyOverTheBusOfAPrivateRuntimeFolder) {
  const SavedVariable runtimeVariable("XDG_RUNTIME_DIR");
  const SavedVariable busVariable("DBUS_SESSION_BUS_ADDRESS");
  // An address given here would name a bus directly; without it the lookup has to go by the
  // runtime folder.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  const struct {
    mode_t mode;
    bool asked;
  } cases[] = {{0700, true}, {01777, false}, {0755, false}};
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A folder of its own for each round, runtime-0 to runtime-2, so no socket file is left in the
    // way of the next bind.
    const std::filesystem::path runtime = root_ / ("runtime-" + std::to_string(run++));
    std::filesystem::create_directory(runtime);
    // Set separately, because the umask would take bits away from a mode given at creation.
    ASSERT_EQ(::chmod(runtime.c_str(), c.mode), 0);
    // Started before the fork. Just the forking thread lives on in the child, so connections are
    // accepted and counted in the parent, where the test reads the number.
    const PlantedBus bus(runtime / "bus");
    // A process of its own each time: GLib keeps the first bus address it read.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Changes the child's environment only; the parent's stays as it is.
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      const SecretOutcome sealed = userSecretProtector(dataFolder_)->protect("dev_4f9a1c-token");
      // Leaves without running destructors: the child has a copy of the bus object, but the thread
      // that its destructor would join does not exist there.
      _exit(sealed.ok() ? 0 : 3);  // the bus answers nothing: the key file serves
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Whether the bus was asked or passed over, the secret ends up sealed with the key file.
    EXPECT_TRUE(std::filesystem::is_regular_file(keyFile()));
    // Compared with zero, since the number of attempts a client makes is not what matters here.
    EXPECT_EQ(bus.callers() > 0, c.asked);
  }
}

}  // namespace
}  // namespace pantrova::platform
