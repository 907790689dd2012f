/*
 * Runs blocking work on a bounded thread pool and hands work for the GTK thread to the default
 * main context. A task is boxed on the heap to pass through GLib's untyped pointers.
 */
#include "desktop/glib_task_runner.h"

#include <memory>

#include "host_limits.h"

namespace pantrova::host {

namespace {

using Task = std::function<void()>;

void runPooledTask(gpointer data, gpointer) {
  const std::unique_ptr<Task> task(static_cast<Task*>(data));
  (*task)();
}

gboolean runIdleTask(gpointer data) {
  (*static_cast<Task*>(data))();
  return G_SOURCE_REMOVE;
}

void deleteTask(gpointer data) { delete static_cast<Task*>(data); }

}  // namespace

GlibTaskRunner::GlibTaskRunner()
    : pool_(g_thread_pool_new(runPooledTask, nullptr, kWorkerThreads, FALSE, nullptr)) {}

bool GlibTaskRunner::runOnWorker(std::function<void()> task) {
  // The count covers waiting tasks, not running ones: with 16 busy workers and 64 tasks queued,
  // the next one is refused.
  if (pool_ == nullptr || g_thread_pool_unprocessed(pool_) >= kWorkerQueueLimit) return false;
  auto boxed = std::make_unique<Task>(std::move(task));
  if (!g_thread_pool_push(pool_, boxed.get(), nullptr)) return false;
  boxed.release();  // the pool's task owns it now
  return true;
}

void GlibTaskRunner::runOnMain(std::function<void()> task) {
  // Default priority runs the task ahead of ordinary idle work. GLib calls deleteTask once the
  // source is removed, after its single run.
  g_idle_add_full(G_PRIORITY_DEFAULT, runIdleTask, new Task(std::move(task)), deleteTask);
}

}  // namespace pantrova::host
