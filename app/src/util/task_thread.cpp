#include "util/task_thread.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

namespace {

// Counts the started tasks until their objects are gone, so that closing
// the window can wait for every one before the tables and pages go away.
struct RunningTasks {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;
  std::atomic<bool> stopRequested{false};
};

RunningTasks& Running() {
  static RunningTasks running;
  return running;
}

void Count(int change) {
  RunningTasks& running = Running();
  std::lock_guard<std::mutex> lock(running.mutex);
  running.count += change;
  if (running.count == 0) running.ended.notify_all();
}

}  // namespace

TaskThread::TaskThread(void* context, TaskCallback runCallback, TaskCallback startCallback, TaskCallback endCallback)
    : wxThread(wxTHREAD_DETACHED),
      context(context),
      runCallback(runCallback),
      startCallback(startCallback),
      endCallback(endCallback) {
  if (startCallback != nullptr) startCallback(context);
}

TaskThread::TaskThread() : wxThread(wxTHREAD_DETACHED) {}

TaskThread::~TaskThread() {
  if (endCallback != nullptr) endCallback(context);
  if (counted) Count(-1);
}

wxThread::ExitCode TaskThread::Entry() {
  if (runCallback != nullptr) runCallback(context);
  return nullptr;
}

void TaskThread::StopAllAndWait() {
  RunningTasks& running = Running();
  std::unique_lock<std::mutex> lock(running.mutex);
  running.stopRequested = true;
  running.ended.wait(lock, [&running] { return running.count == 0; });
  running.stopRequested = false;
}

bool TaskThread::IsStopRequested() { return Running().stopRequested; }

wxThreadError StartTaskThread(TaskThread* thread) {
  thread->Create(0);
  // Counted before Run, so a stop asked for right after this returns waits
  // for the new task too.
  thread->counted = true;
  Count(1);
  const wxThreadError result = thread->Run();
  if (result != wxTHREAD_NO_ERROR) {
    thread->counted = false;
    Count(-1);
  }
  return result;
}

// The difference is taken in 64 bits and clamped, so that values far apart
// cannot overflow into the wrong sign.
int CompareInts(const int* a, const int* b) {
  const long long difference = static_cast<long long>(*a) - *b;
  return static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
}
