/*
 * These tests check that work handed to runOnThreadWithStack runs on another thread with a large
 * enough stack, finishes before the call returns, and passes its exceptions back to the caller.
 */
#include "pantrova/platform/startup_thread.h"

#include <pthread.h>

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace pantrova::platform {
namespace {

TEST(StartupThread, RunsOnAThreadWithTheAskedStackAndWaits) {
  std::size_t stack = 0;
  std::thread::id ranOn;
  ASSERT_TRUE(runOnThreadWithStack(kStartupStackBytes, [&] {
    pthread_attr_t attributes;
    // A failed assertion here leaves only the lambda; stack then stays 0 and the size check below
    // fails too.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    ranOn = std::this_thread::get_id();
  }));
  EXPECT_GE(stack, 8u * 1024u * 1024u);
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(StartupThread, AFailureOfTheWorkReachesTheCaller) {
  EXPECT_THROW((void)runOnThreadWithStack(kStartupStackBytes, [] { throw std::runtime_error("no assets"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace pantrova::platform
