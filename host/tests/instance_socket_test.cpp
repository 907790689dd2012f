/*
 * Runs several instance sockets in one process against a fresh temporary folder, each standing for
 * a copy of the program. claim() decides between the first copy, a later one that reached the
 * first, a later one that could not, and a place where no guard is possible. The first copy then
 * polls acceptRaiseRequest() for what later copies left. Lock and socket file are separate, and
 * several tests remove or fake one of them.
 */
#include "pantrova/platform/instance_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pantrova::platform {
namespace {

using Claim = InstanceSocket::Claim;

class RuntimeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pantrova-instance-XXXXXX";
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
    InstanceSocket second(base_);
    EXPECT_EQ(second.claim(), Claim::AnotherIsRunning) << second.failure();
  }
  // The second copy is already gone; its request waits in the socket's queue until it is accepted
  // here.
  EXPECT_TRUE(first.acceptRaiseRequest());
  // Must return at once when nothing waits, or this single thread would hang.
  EXPECT_FALSE(first.acceptRaiseRequest());  // nothing else waiting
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
  // copy() adds no terminator; the zeroed struct and the byte held back provide it.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing a bound Unix socket does not remove its file, which is just the leftover wanted here.
  close(stale);

  InstanceSocket first(base_);
  EXPECT_EQ(first.claim(), Claim::First) << first.failure();
  // Shows that the stale file was replaced by a working socket: the second copy can reach the
  // first, not merely see its lock.
  InstanceSocket second(base_);
  EXPECT_EQ(second.claim(), Claim::AnotherIsRunning) << second.failure();
}

TEST_F(RuntimeFolder, ACopyThatHoldsTheLockButCannotBeToldStillCounts) {
  InstanceSocket first(base_);
  ASSERT_EQ(first.claim(), Claim::First);
  std::filesystem::remove(base_.string() + ".sock");  // its socket file was cleaned away
  InstanceSocket second(base_);
  EXPECT_EQ(second.claim(), Claim::AnotherIsUnreachable);
  EXPECT_NE(second.failure().find("does not answer"), std::string::npos) << second.failure();
}

TEST_F(RuntimeFolder, ASilentConnectionIsNoRaiseRequest) {
  InstanceSocket first(base_);
  ASSERT_EQ(first.claim(), Claim::First);
  const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (base_.string() + ".sock").copy(address.sun_path, sizeof address.sun_path - 1);
  // The kernel completes this from the listen queue, so it succeeds before the first copy accepts.
  ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(write(peer, "hello\n", 6), 6);
  close(peer);
  // A connection alone does not count, nor do other bytes; otherwise a stranger could bring the
  // window forward.
  EXPECT_FALSE(first.acceptRaiseRequest());
}

TEST_F(RuntimeFolder, UnusablePlacesFailInsteadOfGuarding) {
  InstanceSocket missingFolder(folder_ / "no-such-folder" / "com.pantrova.pos");
  EXPECT_EQ(missingFolder.claim(), Claim::Failed);
  EXPECT_NE(missingFolder.failure().find("could not be opened"), std::string::npos) << missingFolder.failure();

  // A socket path has to fit in sun_path, 108 bytes on Linux, and this name alone has 120.
  InstanceSocket tooLong(folder_ / std::string(120, 'x'));
  EXPECT_EQ(tooLong.claim(), Claim::Failed);
  EXPECT_NE(tooLong.failure().find("is too long"), std::string::npos) << tooLong.failure();
}

}  // namespace
}  // namespace pantrova::platform
