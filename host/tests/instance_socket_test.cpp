/*
 * Exercises the guard that lets one copy of the program run per user, against real files and
 * sockets in a temporary folder. Claiming takes a lock file and a socket side by side under one
 * base path: the lock decides who is first, and the socket carries a later copy's request to the
 * running one. The tests walk through that exchange, through what a crash or a cleanup leaves
 * behind, and through files, folders and callers that must not be accepted. Some cases need a
 * second user and run as root only.
 */
#include "pantrova/platform/instance_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace pantrova::platform {
namespace {

using Claim = InstanceSocket::Claim;
using Request = InstanceSocket::Request;

// Connects as a bare client, without InstanceSocket, so a test can send whatever bytes it likes.
// The caller closes the descriptor.
int connectTo(const std::filesystem::path& base) {
  const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
  // Zeroed first, and the copy stops one byte short of the end, so the path stays terminated.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (base.string() + ".sock").copy(address.sun_path, sizeof address.sun_path - 1);
  EXPECT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return peer;
}

mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  // lstat looks at the entry itself; a link would be reported as a link, not as its target.
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class RuntimeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pantrova-instance-XXXXXX";
    // mkdtemp makes the folder with mode 0700 and a short path, which matters because a Unix
    // socket address has room for about a hundred bytes.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    base_ = folder_ / "com.pantrova.pos";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::filesystem::path base_;
};

TEST_F(RuntimeFolder, LaterCopyAsksTheRunningOneToRaise) {
  InstanceSocket first(base_);
  ASSERT_EQ(first.claim(), Claim::First) << first.failure();
  {
    // The second copy is gone before the first one accepts. Its request has to survive in the
    // socket until then.
    InstanceSocket second(base_);
    EXPECT_EQ(second.claim(), Claim::AnotherIsRunning) << second.failure();
  }
  const int peer = first.acceptPeer();
  ASSERT_GE(peer, 0);
  std::string received;
  EXPECT_EQ(InstanceSocket::readRequest(peer, received), Request::Raise);
  close(peer);
  EXPECT_EQ(first.acceptPeer(), -1);  // nothing else waiting
}

TEST_F(RuntimeFolder, TheGuardIsFreeAgainOnceTheRunningCopyEnds) {
  {
    InstanceSocket first(base_);
    ASSERT_EQ(first.claim(), Claim::First);
  }
  InstanceSocket next(base_);
  EXPECT_EQ(next.claim(), Claim::First) << next.failure();
}

TEST_F(RuntimeFolder, StaleSocketOfACrashedCopyDoesNotBlock) {
  // A crashed copy leaves its socket file behind but no lock.
  const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = base_.string() + ".sock";
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  // bind creates the file, and closing the descriptor does not remove it, just as after a crash.
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(stale);

  InstanceSocket first(base_);
  EXPECT_EQ(first.claim(), Claim::First) << first.failure();
  // The second claim shows that the leftover was really replaced by a socket that answers.
  InstanceSocket second(base_);
  EXPECT_EQ(second.claim(), Claim::AnotherIsRunning) << second.failure();
}

TEST_F(RuntimeFolder, ACopyThatHoldsTheLockButCannotBeToldStillCounts) {
  InstanceSocket first(base_);
  ASSERT_EQ(first.claim(), Claim::First);
  std::filesystem::remove(base_.string() + ".sock");  // its socket file was cleaned away
  InstanceSocket second(base_);
  // The lock alone proves that another copy runs; without the socket it just cannot be told to
  // come forward.
  EXPECT_EQ(second.claim(), Claim::AnotherIsUnreachable);
  EXPECT_NE(second.failure().find("does not answer"), std::string::npos) << second.failure();
}

// Reading never waits: a silent peer is "waiting", and what it sends later counts.
TEST_F(RuntimeFolder, RequestsAreReadAsTheyComeWithoutWaiting) {
  InstanceSocket first(base_);
  ASSERT_EQ(first.claim(), Claim::First);
  // The text received so far is kept between reads, which is how "ra" and "ise\n" add up to a
  // request. Sixty-four bytes without a line end are refused at once, so a peer cannot keep the
  // reader collecting for ever.
  const struct {
    const char* name;
    std::vector<std::string> parts;  // sent one by one; the peer then closes
    std::vector<Request> after;      // the answer after each part, then after the close
  } cases[] = {
      {"whole at once", {"raise\n"}, {Request::Raise}},
      {"in pieces", {"", "ra", "ise\n"}, {Request::Waiting, Request::Waiting, Request::Raise}},
      {"something else", {"hello\n"}, {Request::None}},
      {"silent, then gone", {""}, {Request::Waiting, Request::None}},
      {"endless", {std::string(64, 'r')}, {Request::None}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int peer = connectTo(base_);
    const int fd = first.acceptPeer();
    ASSERT_GE(fd, 0);
    std::string received;
    std::vector<Request> seen;
    for (const std::string& part : c.parts) {
      // An empty part sends nothing, so the read that follows meets a silent peer.
      if (!part.empty()) ASSERT_EQ(write(peer, part.data(), part.size()), static_cast<ssize_t>(part.size()));
      // The bytes are in the socket buffer once write returns on a Unix socket.
      seen.push_back(InstanceSocket::readRequest(fd, received));
      if (seen.back() != Request::Waiting) break;
    }
    // One expected answer more than parts sent means the close itself is under test: "silent, then
    // gone" has seen one Waiting and now has to get None.
    if (seen.size() < c.after.size()) {
      close(peer);
      seen.push_back(InstanceSocket::readRequest(fd, received));
    } else {
      close(peer);
    }
    EXPECT_EQ(seen, c.after);
    close(fd);
  }
}

TEST_F(RuntimeFolder, LockAndSocketAreForTheUserAlone) {
  // With no umask in the way, the modes found are the ones the code asked for itself. The old mask
  // is put back before the first assertion that could leave the test.
  const mode_t previous = umask(0);
  InstanceSocket first(base_);
  const Claim claim = first.claim();
  umask(previous);
  ASSERT_EQ(claim, Claim::First) << first.failure();
  EXPECT_EQ(modeOf(base_.string() + ".lock"), 0600u);
  EXPECT_EQ(modeOf(base_.string() + ".sock") & 0777, 0600u);
}

TEST_F(RuntimeFolder, ALockFileThatIsNoPrivateFileOfOursIsNoGuard) {
  const std::filesystem::path lock = base_.string() + ".lock";
  // The link's target does not exist, so an open that followed the link could create a file in a
  // place somebody else chose.
  std::filesystem::create_symlink(folder_ / "elsewhere", lock);
  InstanceSocket linked(base_);
  EXPECT_EQ(linked.claim(), Claim::Failed);
  std::filesystem::remove(lock);
  if (geteuid() == 0) {
    close(open(lock.c_str(), O_CREAT | O_WRONLY, 0666));
    // Root can open the file whoever owns it, so the refusal has to come from a check of the
    // owner.
    ASSERT_EQ(chown(lock.c_str(), 65534, 65534), 0);
    InstanceSocket foreign(base_);
    EXPECT_EQ(foreign.claim(), Claim::Failed);
    EXPECT_NE(foreign.failure().find("is not a private file of this user"), std::string::npos) << foreign.failure();
  }
}

TEST_F(RuntimeFolder, AConnectionFromAnotherUserIsNoRequest) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can connect as another user";
  InstanceSocket first(base_);
  ASSERT_EQ(first.claim(), Claim::First);
  // Opened up by hand, so that the user "nobody" can reach the socket at all.
  chmod(folder_.c_str(), 0711);
  // Connecting needs write permission on the socket file, and 0711 on the folder lets others pass
  // through without listing it.
  chmod((base_.string() + ".sock").c_str(), 0777);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (base_.string() + ".sock").copy(address.sun_path, sizeof address.sun_path - 1);
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. Each step has its own exit code, so a failure tells where it happened.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(3);
    const bool sent = write(peer, "raise\n", 6) == 6;
    close(peer);
    // _exit leaves at once, so the child neither goes on with the remaining tests nor flushes
    // output copied from the parent.
    _exit(sent ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The child's exit code 0 has shown that it connected and wrote, so -1 here means the connection
  // was turned away, not that none came.
  EXPECT_EQ(first.acceptPeer(), -1);
}

// A runtime folder others may write in (mode 1777, or not ours) is passed
// over for the checked fallback.
TEST_F(RuntimeFolder, OnlyAPrivateRuntimeFolderOfOursIsUsed) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied now, since the setenv calls below may invalidate the pointer; after that the pointer
  // just tells whether the variable was set.
  const std::string restore = saved != nullptr ? saved : "";
  const std::filesystem::path fallback = "/tmp/pantrova-" + std::to_string(getuid());
  const std::filesystem::path runtime = folder_ / "runtime";
  std::filesystem::create_directory(runtime);
  const struct {
    mode_t mode;
    // Even 0755, where others can read but not write, is passed over: the folder has to be closed
    // to them entirely.
    bool used;
  } cases[] = {{0700, true}, {01777, false}, {0755, false}, {0770, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    chmod(runtime.c_str(), c.mode);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(userRuntimeFolder(), c.used ? runtime : fallback);
  }
  if (saved != nullptr) setenv("XDG_RUNTIME_DIR", restore.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(RuntimeFolder, UnusablePlacesFailInsteadOfGuarding) {
  InstanceSocket missingFolder(folder_ / "no-such-folder" / "com.pantrova.pos");
  EXPECT_EQ(missingFolder.claim(), Claim::Failed);
  EXPECT_NE(missingFolder.failure().find("could not be opened"), std::string::npos) << missingFolder.failure();

  // The folder exists and 120 characters are a valid file name, so what fails is the length of the
  // socket address.
  InstanceSocket tooLong(folder_ / std::string(120, 'x'));
  EXPECT_EQ(tooLong.claim(), Claim::Failed);
  EXPECT_NE(tooLong.failure().find("is too long"), std::string::npos) << tooLong.failure();
}

}  // namespace
}  // namespace pantrova::platform
