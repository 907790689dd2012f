#pragma once
// The host's worker threads, kept in separate queues so that one kind of slow
// work (a printer that never answers) cannot starve another (the hub, the
// secrets). Within a queue, tasks with the same key run one after another in
// the order they came; tasks with different keys run side by side.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pantrova/host/bridge_limits.h"

namespace pantrova::host {

class WorkQueues {
 public:
  WorkQueues() = default;
  // Lets running tasks finish; tasks still waiting are dropped.
  ~WorkQueues();
  WorkQueues(const WorkQueues&) = delete;
  WorkQueues& operator=(const WorkQueues&) = delete;

  // false when the queue (or its key) already holds as many waiting tasks as
  // it allows. Threads start on first use, up to the queue's worker count.
  [[nodiscard]] bool post(const WorkQueueSpec& spec, const std::string& key, std::function<void()> task);

 private:
  struct Waiting {
    std::string key;
    std::function<void()> task;
  };
  struct Queue {
    explicit Queue(const WorkQueueSpec& s) : spec(s) {}
    WorkQueueSpec spec;
    std::deque<Waiting> waiting;
    std::map<std::string, unsigned> waitingPerKey;
    std::set<std::string> runningKeys;
    unsigned idleWorkers = 0;
    std::vector<std::thread> workers;
  };

  void work(Queue& queue);
  // The first waiting task whose key is not running, taken out of the queue.
  static bool takeRunnable(Queue& queue, Waiting& out);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::map<std::string, std::unique_ptr<Queue>, std::less<>> queues_;
};

}  // namespace pantrova::host
