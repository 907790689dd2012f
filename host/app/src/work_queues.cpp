/*
 * Runs posted tasks on threads started as work piles up. post() files a task, work() loops in each
 * thread and picks through takeRunnable(), and the destructor ends the loops. One mutex guards the
 * shared state and is released while a task runs.
 */
#include "work_queues.h"

namespace pantrova::host {

WorkQueues::~WorkQueues() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (auto& [name, queue] : queues_) {
    for (auto& worker : queue->workers) worker.join();
  }
}

bool WorkQueues::post(const WorkQueueSpec& spec, const std::string& key, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    auto found = queues_.find(spec.name);
    if (found == queues_.end()) found = queues_.emplace(std::string(spec.name), std::make_unique<Queue>(spec)).first;
    Queue& queue = *found->second;
    unsigned& ofKey = queue.waitingPerKey[key];
    if (queue.waiting.size() >= spec.waitingLimit || (!key.empty() && ofKey >= spec.waitingPerKey)) {
      // The lookup above created a zero count for a new key; a refusal must not leave it behind.
      if (ofKey == 0) queue.waitingPerKey.erase(key);
      return false;
    }
    ++ofKey;
    queue.waiting.push_back({key, std::move(task)});
    // With one idle worker and two tasks waiting, 2 > 1 starts another thread.
    if (queue.waiting.size() > queue.idleWorkers && queue.workers.size() < spec.workers) {
      queue.workers.emplace_back([this, &queue] { work(queue); });
    }
  }
  // All queues share this condition, so waking just one thread could pick a worker of another
  // queue.
  changed_.notify_all();
  return true;
}

bool WorkQueues::takeRunnable(Queue& queue, Waiting& out) {
  for (auto it = queue.waiting.begin(); it != queue.waiting.end(); ++it) {
    // With A running and A, B waiting, B is taken first.
    if (!it->key.empty() && queue.runningKeys.contains(it->key)) continue;
    out = std::move(*it);
    queue.waiting.erase(it);
    if (--queue.waitingPerKey[out.key] == 0) queue.waitingPerKey.erase(out.key);
    if (!out.key.empty()) queue.runningKeys.insert(out.key);
    return true;
  }
  return false;
}

void WorkQueues::work(Queue& queue) {
  std::unique_lock lock(mutex_);
  while (true) {
    Waiting next;
    ++queue.idleWorkers;
    // The predicate itself takes the task; once stopping, it takes none and next stays empty.
    changed_.wait(lock, [&] { return stopping_ || takeRunnable(queue, next); });
    --queue.idleWorkers;
    if (stopping_ && !next.task) return;
    lock.unlock();
    next.task();
    next.task = nullptr;  // whatever the task holds goes before the next one starts
    lock.lock();
    if (!next.key.empty()) {
      queue.runningKeys.erase(next.key);
      // A task of this key may be waiting for exactly this.
      changed_.notify_all();
    }
  }
}

}  // namespace pantrova::host
