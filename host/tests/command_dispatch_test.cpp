/*
 * Drives dispatchCommand with a small registry and a runner whose workers are real threads. A call
 * is either refused on the spot, run in place for a main-thread command, or handed to a worker
 * whose reply is posted back and runs when the test drains the main queue. The fixture notes which
 * thread ran the handler and which delivered the reply, so the tests can check the threading as
 * well as the answers. Tests of worker commands must drain before they look at a reply.
 */
#include "pantrova/host/command_dispatch.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

// Workers are real threads; "main" is whatever the test drains, on its own thread.
class ThreadRunner final : public TaskRunner {
 public:
  // Joining here, while the other members still exist, matters: a worker may still be inside
  // notify_one after its reply has already been drained.
  ~ThreadRunner() override {
    for (auto& worker : workers_) worker.join();
  }
  bool runOnWorker(const WorkQueueSpec& queue, const std::string& key, std::function<void()> task) override {
    // A refusal leaves no trace: nothing is recorded and no thread starts, as with a full pool.
    if (refuseWorkers) return false;
    // Written without the lock, so this must be called on the test's own thread.
    queued.push_back({std::string(queue.name), key});
    workers_.emplace_back(std::move(task));
    return true;
  }
  void runOnMain(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      mainQueue_.push_back(std::move(task));
    }
    // Notifying after the lock is released lets the woken thread take the mutex at once.
    posted_.notify_one();
  }
  // Runs what was posted to the main thread until `replies` reached `count`;
  // false when no task came within the ceiling (a reply that never comes).
  [[nodiscard]] bool drainUntil(const std::vector<CommandAnswer>& replies, std::size_t count) {
    // One deadline covers the whole drain; it does not start again with each task.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (replies.size() < count) {
      std::unique_lock lock(mutex_);
      // The predicate looks at the queue itself, so a task posted before the wait began is not
      // missed and a spurious wake-up does no harm.
      if (!posted_.wait_until(lock, deadline, [this] { return !mainQueue_.empty(); })) return false;
      std::function<void()> task = std::move(mainQueue_.front());
      mainQueue_.pop_front();
      // The task runs unlocked, because one that posts to the main thread again would otherwise
      // block on the mutex held here.
      lock.unlock();
      task();
    }
    return true;
  }

  bool refuseWorkers = false;
  std::vector<std::pair<std::string, std::string>> queued;  // queue name, key

 private:
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> mainQueue_;
};

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three kinds of command: one that runs on a worker by default, one bound to the main thread,
    // and one that throws.
    registry_.add({.name = "where",
                   .args = {{"tag", ArgType::Text}},
                   .handler = [this](const CommandArgs& args) {
                     handlerThread_ = std::this_thread::get_id();
                     return CommandAnswer::success(args.text("tag"));
                   }});
    registry_.add({.name = "window_op",
                   .args = {},
                   .handler = [this](const CommandArgs&) {
                     handlerThread_ = std::this_thread::get_id();
                     return CommandAnswer::success(true);
                   },
                   .runOn = RunOn::MainThread});
    registry_.add({.name = "print_raw_os",
                   .args = {},
                   .handler = [](const CommandArgs&) -> CommandAnswer { throw std::runtime_error("spooler gone"); },
                   .stoppedMessage = "The print task stopped: {reason}"});
  }

  void call(std::string_view name, const nlohmann::json& args) {
    // A null stands for a call without arguments and is sent as empty text, not as the word
    // "null".
    callWithText(name, args.is_null() ? std::string() : args.dump());
  }
  void callWithText(std::string_view name, std::string_view argsText) {
    dispatchCommand(registry_, runner_, name, argsText, [this](const CommandAnswer& answer) {
      replyThreads_.push_back(std::this_thread::get_id());
      replies_.push_back(answer);
    });
  }

  // Declared before the runner and so destroyed after it: the workers are joined while the
  // registry still exists.
  CommandRegistry registry_;
  ThreadRunner runner_;
  std::vector<CommandAnswer> replies_;
  std::vector<std::thread::id> replyThreads_;
  // Stays at the default id, which belongs to no thread, until a handler runs; the refusal tests
  // rely on that.
  std::thread::id handlerThread_;
};

TEST_F(Dispatch, WorkerCommandRunsOffTheMainThreadAndAnswersOnIt) {
  call("where", {{"tag", "kot-7"}});
  ASSERT_TRUE(runner_.drainUntil(replies_, 1)) << "no reply within 30 s";
  ASSERT_TRUE(replies_[0].ok());
  EXPECT_EQ(replies_[0].value(), "kot-7");
  EXPECT_NE(handlerThread_, std::this_thread::get_id());
  EXPECT_EQ(replyThreads_[0], std::this_thread::get_id());
}

TEST_F(Dispatch, MainThreadCommandAnswersInPlace) {
  call("window_op", nullptr);
  // No drain comes first: the reply must be there by the time dispatchCommand returns.
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_TRUE(replies_[0].ok());
  EXPECT_EQ(handlerThread_, std::this_thread::get_id());
}

TEST_F(Dispatch, RefusedCallsAnswerAtOnceWithoutRunningTheHandler) {
  struct Case {
    const char* name;
    nlohmann::json args;
    const char* message;
  };
  const Case cases[] = {
      {"hub_start", {{"outletId", "o1"}, {"lanKey", "0123456789abcdef"}}, R"(Unknown host command "hub_start")"},
      {"where", {{"tag", 7}}, R"(The argument "tag" of "where" must be a text)"},
      {"where", nlohmann::json::object(), R"(The command "where" needs the argument "tag")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    replies_.clear();
    call(c.name, c.args);
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].message(), c.message);
  }
  EXPECT_EQ(handlerThread_, std::thread::id());
}

TEST_F(Dispatch, ArgumentsOverTheLimitOrUnreadableAnswerWithoutRunning) {
  registry_.add({.name = "small",
                 .args = {{"text", ArgType::Text}},
                 .handler = [this](const CommandArgs&) {
                   handlerThread_ = std::this_thread::get_id();
                   return CommandAnswer::success();
                 },
                 .argumentsLimit = 32});
  // The opening {"text":" takes 9 bytes, the filler 21 and the closing "} 2, which makes exactly
  // 32.
  const std::string fits = R"({"text":")" + std::string(21, 'x') + R"("})";  // 32 bytes
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {fits.substr(0, 10) + "x" + fits.substr(10), R"(The arguments of "small" are larger than the 32 bytes it takes)"},
      {R"({"text":"a\ud800b"})", R"(The arguments of "small" could not be read)"},
      {R"({"text":)", R"(The arguments of "small" could not be read)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    replies_.clear();
    callWithText("small", c.args);
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].message(), c.message);
  }
  EXPECT_EQ(handlerThread_, std::thread::id());
  replies_.clear();
  // Exactly at the limit still counts as fitting, and this time the handler runs.
  callWithText("small", fits);
  runner_.drainUntil(replies_, 1);
  EXPECT_TRUE(replies_.back().ok()) << replies_.back().message();
}

TEST_F(Dispatch, WorkerCommandsWaitInTheirOwnQueueUnderTheirKey) {
  registry_.add({.name = "to_printer",
                 .args = {{"printer", ArgType::Text}},
                 .handler = [](const CommandArgs&) { return CommandAnswer::success(); },
                 .queue = kPrintQueue,
                 .queueKey = [](const CommandArgs& args) { return "tcp " + args.text("printer"); }});
  call("to_printer", {{"printer", "bar"}});
  call("where", {{"tag", "x"}});
  runner_.drainUntil(replies_, 2);
  // The key is worked out from the arguments, so "bar" becomes "tcp bar". A command that names no
  // queue lands in "general" with an empty key.
  const std::vector<std::pair<std::string, std::string>> expected = {{"printing", "tcp bar"}, {"general", ""}};
  EXPECT_EQ(runner_.queued, expected);
}

TEST_F(Dispatch, SaturatedWorkersAnswerBusy) {
  runner_.refuseWorkers = true;
  call("where", {{"tag", "x"}});
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0].message(), R"(The host is too busy to run "where" now; try again)");
}

TEST_F(Dispatch, AThrowingWorkerTaskAnswersItsStoppedSentence) {
  call("print_raw_os", nullptr);
  ASSERT_TRUE(runner_.drainUntil(replies_, 1)) << "no reply within 30 s";
  // The exception's text takes the place of {reason}. It has to be caught on the worker, since an
  // exception that leaves a thread's function ends the process.
  EXPECT_EQ(replies_[0].message(), "The print task stopped: spooler gone");
}

}  // namespace
}  // namespace pantrova::host
