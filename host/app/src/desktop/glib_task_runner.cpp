/*
 * Passes worker tasks to the work queues and main-thread tasks to GLib's default main context,
 * which owns a heap copy of each until it has run.
 */
#include "desktop/glib_task_runner.h"

namespace pantrova::host {

namespace {

using Task = std::function<void()>;

gboolean runIdleTask(gpointer data) {
  (*static_cast<Task*>(data))();
  return G_SOURCE_REMOVE;
}

void deleteTask(gpointer data) { delete static_cast<Task*>(data); }

}  // namespace

bool GlibTaskRunner::runOnWorker(const WorkQueueSpec& queue, const std::string& key, std::function<void()> task) {
  return queues_.post(queue, key, std::move(task));
}

void GlibTaskRunner::runOnMain(std::function<void()> task) {
  // Default priority, not GLib's lower idle priority, so a task is not held back behind redrawing.
  g_idle_add_full(G_PRIORITY_DEFAULT, runIdleTask, new Task(std::move(task)), deleteTask);
}

}  // namespace pantrova::host
