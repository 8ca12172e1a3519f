#include "util/task_thread.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

namespace {

// Counts the started tasks until their threads are gone, so that closing
// the window can wait for every one before the tables and pages go away.
struct RunningTasks {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;
  // Set once closing began, under `mutex`, and never cleared.
  std::atomic<bool> stopRequested{false};
};

RunningTasks& Running() {
  static RunningTasks running;
  return running;
}

void CountEnded() {
  RunningTasks& running = Running();
  std::lock_guard<std::mutex> lock(running.mutex);
  if (--running.count == 0) running.ended.notify_all();
}

// Counted before Run, under the same lock as the stop request, so that a
// task either starts before closing began (and is waited for) or not at all.
bool CountStarting() {
  RunningTasks& running = Running();
  std::lock_guard<std::mutex> lock(running.mutex);
  if (running.stopRequested) return false;
  ++running.count;
  return true;
}

void WaitUntilNoneRuns(std::unique_lock<std::mutex>& lock) {
  RunningTasks& running = Running();
  running.ended.wait(lock, [&running] { return running.count == 0; });
}

// The toolkit deletes a detached thread's object on the thread itself and
// goes on with its own clean-up afterwards; an object of the thread's own
// storage is destroyed only once all of that is done.
struct EndOfThread {
  bool counted = false;
  ~EndOfThread() {
    if (counted) CountEnded();
  }
};

}  // namespace

TaskThread::TaskThread(void* taskContext, TaskCallback onRun, TaskCallback onStart, TaskCallback onEnd)
    : wxThread(wxTHREAD_DETACHED),
      context(taskContext),
      runCallback(onRun),
      startCallback(onStart),
      endCallback(onEnd) {
  if (startCallback != nullptr) startCallback(context);
}

TaskThread::TaskThread() : wxThread(wxTHREAD_DETACHED) {}

TaskThread::~TaskThread() {
  if (endCallback != nullptr) endCallback(context);
}

wxThread::ExitCode TaskThread::Entry() {
  // Made before the body's own thread storage, so destroyed after it.
  thread_local EndOfThread endOfThread;
  endOfThread.counted = counted;
  if (runCallback != nullptr) runCallback(context);
  return nullptr;
}

void TaskThread::StopAllAndWait() {
  RunningTasks& running = Running();
  std::unique_lock<std::mutex> lock(running.mutex);
  running.stopRequested = true;
  WaitUntilNoneRuns(lock);
}

bool TaskThread::IsStopRequested() { return Running().stopRequested; }

void TaskThread::WaitForAll() {
  std::unique_lock<std::mutex> lock(Running().mutex);
  WaitUntilNoneRuns(lock);
}

wxThreadError StartTaskThread(TaskThread* thread) {
  if (!CountStarting()) {
    delete thread;
    return wxTHREAD_MISC_ERROR;
  }
  thread->counted = true;
  const wxThreadError created = thread->Create(0);
  if (created != wxTHREAD_NO_ERROR) {
    CountEnded();
    delete thread;
    return created;
  }
  // The system thread waits for Run, so it has the name before it starts.
  pthread_setname_np(static_cast<pthread_t>(thread->GetId()), TaskThread::kThreadName);
  // Run cannot fail on a thread just created; were it to, the system thread
  // would still wait for it, so the object is not deleted.
  const wxThreadError result = thread->Run();
  if (result != wxTHREAD_NO_ERROR) CountEnded();
  return result;
}

// The difference is taken in 64 bits and clamped, so that values far apart
// cannot overflow into the wrong sign.
int CompareInts(const int* a, const int* b) {
  const long long difference = static_cast<long long>(*a) - *b;
  return static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
}
