// A detached worker thread built from a context and plain callbacks, and
// the one place that can ask every running task to stop.
#pragma once

#include <wx/thread.h>

using TaskCallback = void (*)(void* context);

class TaskThread : public wxThread {
 public:
  // `startCallback` runs here, on the creating thread, before this returns.
  TaskThread(void* context, TaskCallback runCallback, TaskCallback startCallback, TaskCallback endCallback);
  // Runs `endCallback`; for a thread that ran, on the worker after the body.
  ~TaskThread() override;

  // Closing: asks every started task to stop and returns once all of them
  // have ended, their threads included. The request stays: from now on no
  // task starts (StartTaskThread refuses). GUI thread only.
  static void StopAllAndWait();
  // Whether closing began: a task body stops before its next item and
  // queues nothing more.
  static bool IsStopRequested();
  // Returns once every started task has ended, their threads included,
  // without asking any to stop.
  static void WaitForAll();

  // The system name of every started task's thread, given before its body
  // runs, so that tools and tests can tell the tasks from the toolkit's own
  // threads (a system thread name holds at most 15 characters).
  static constexpr char kThreadName[] = "quillbox-task";

  // Helpers that nothing in the system calls.
  TaskThread();
  void SetRunCallback(TaskCallback callback) { runCallback = callback; }
  void SetStartCallback(TaskCallback callback) { startCallback = callback; }
  void SetEndCallback(TaskCallback callback) { endCallback = callback; }

 protected:
  ExitCode Entry() override;

 private:
  friend wxThreadError StartTaskThread(TaskThread* thread);

  void* context = nullptr;
  TaskCallback runCallback = nullptr;
  TaskCallback startCallback = nullptr;
  TaskCallback endCallback = nullptr;
  // Set while the thread is counted among the running tasks.
  bool counted = false;
};

// Creates the system thread and runs it; the result is that of Run. Once
// closing began, or when the system thread cannot be made, the task does
// not start: the thread object is deleted here (its end callback runs on
// this thread), the body never runs, the context stays the caller's to
// release, and the result is an error.
wxThreadError StartTaskThread(TaskThread* thread);

// Helpers that nothing in the system calls.
// The difference *a - *b, in the form the C library's sort expects.
int CompareInts(const int* a, const int* b);
