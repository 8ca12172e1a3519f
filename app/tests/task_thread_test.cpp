#include "util/task_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "own_process.h"

namespace {

// What the callbacks saw, shared with the worker thread.
struct Trace {
  std::atomic<int> starts{0};
  std::atomic<int> runs{0};
  std::atomic<int> ends{0};
  std::atomic<bool> runEndedBeforeEnd{false};
  std::atomic<bool> endedOnWorker{false};
  std::thread::id creator = std::this_thread::get_id();
  std::atomic<bool> startedOnCreator{false};
  std::atomic<bool> finished{false};
};

void OnStart(void* context) {
  auto* trace = static_cast<Trace*>(context);
  ++trace->starts;
  trace->startedOnCreator = std::this_thread::get_id() == trace->creator;
}

void OnRun(void* context) { ++static_cast<Trace*>(context)->runs; }

void OnEnd(void* context) {
  auto* trace = static_cast<Trace*>(context);
  trace->runEndedBeforeEnd = trace->runs == 1;
  trace->endedOnWorker = std::this_thread::get_id() != trace->creator;
  ++trace->ends;
  trace->finished = true;
}

// Runs until a stop is asked for, as a task body checks between items.
void RunUntilStopped(void* context) {
  auto* trace = static_cast<Trace*>(context);
  ++trace->runs;
  while (!TaskThread::IsStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool WaitUntil(const std::atomic<bool>& flag) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return flag;
}

TEST(TaskThreadTest, StartRunsInTheConstructorOnlyAndEvenWithoutAStart) {
  Trace trace;
  auto* thread = new TaskThread(&trace, OnRun, OnStart, OnEnd);
  EXPECT_EQ(trace.starts, 1);
  EXPECT_TRUE(trace.startedOnCreator);
  EXPECT_EQ(trace.runs, 0);
  // Never started, so it is still the creator's to delete.
  delete thread;
  EXPECT_EQ(trace.starts, 1);
  EXPECT_EQ(trace.runs, 0);
  EXPECT_EQ(trace.ends, 1);
}

TEST(TaskThreadTest, EndRunsOnceOnTheWorkerAfterTheBody) {
  Trace trace;
  ASSERT_EQ(StartTaskThread(new TaskThread(&trace, OnRun, OnStart, OnEnd)), wxTHREAD_NO_ERROR);
  ASSERT_TRUE(WaitUntil(trace.finished));
  // Lets the thread object finish going away before the trace does.
  TaskThread::WaitForAll();
  EXPECT_EQ(trace.starts, 1);
  EXPECT_EQ(trace.runs, 1);
  EXPECT_EQ(trace.ends, 1);
  EXPECT_TRUE(trace.runEndedBeforeEnd);
  EXPECT_TRUE(trace.endedOnWorker);
}

TEST(TaskThreadTest, NullCallbacksAreSkipped) {
  Trace trace;
  ASSERT_EQ(StartTaskThread(new TaskThread(&trace, nullptr, nullptr, OnEnd)), wxTHREAD_NO_ERROR);
  ASSERT_TRUE(WaitUntil(trace.finished));
  TaskThread::WaitForAll();
  EXPECT_EQ(trace.runs, 0);
  EXPECT_EQ(trace.ends, 1);
  EXPECT_EQ(StartTaskThread(new TaskThread), wxTHREAD_NO_ERROR);
  TaskThread::WaitForAll();
}

// What the system calls the body's thread, read as the body begins.
void RecordThreadName(void* context) {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  *static_cast<std::string*>(context) = name;
}

TEST(TaskThreadTest, TheBodyRunsOnAThreadNamedAsATask) {
  std::string name;
  ASSERT_EQ(StartTaskThread(new TaskThread(&name, RecordThreadName, nullptr, nullptr)), wxTHREAD_NO_ERROR);
  TaskThread::WaitForAll();
  EXPECT_EQ(name, TaskThread::kThreadName);
}

// Set by an object of the body's thread storage as the thread itself ends,
// well after the toolkit deleted the thread object.
std::atomic<bool> threadStorageGone{false};

struct SlowToGo {
  ~SlowToGo() {
    wxMilliSleep(100);
    threadStorageGone = true;
  }
};

void UseThreadStorage(void*) {
  thread_local SlowToGo slow;
  (void)slow;
}

TEST(TaskThreadTest, WaitForAllWaitsForTheThreadToEndAndAsksNoStop) {
  ASSERT_EQ(StartTaskThread(new TaskThread(nullptr, UseThreadStorage, nullptr, nullptr)), wxTHREAD_NO_ERROR);
  TaskThread::WaitForAll();
  EXPECT_TRUE(threadStorageGone);
  EXPECT_FALSE(TaskThread::IsStopRequested());
}

// Closing cannot be undone, so each of these runs in its own process.
TEST(TaskThreadClosingTest, StopAllAndWaitReturnsOnlyOnceEveryTaskHasEnded) {
  ExpectInOwnProcess([] {
    Trace first;
    Trace second;
    ASSERT_EQ(StartTaskThread(new TaskThread(&first, RunUntilStopped, nullptr, OnEnd)), wxTHREAD_NO_ERROR);
    ASSERT_EQ(StartTaskThread(new TaskThread(&second, RunUntilStopped, nullptr, OnEnd)), wxTHREAD_NO_ERROR);
    TaskThread::StopAllAndWait();
    EXPECT_EQ(first.ends, 1);
    EXPECT_EQ(second.ends, 1);
    EXPECT_TRUE(TaskThread::IsStopRequested());
  });
}

TEST(TaskThreadClosingTest, NoTaskStartsOnceClosingBegan) {
  ExpectInOwnProcess([] {
    // With no task running the wait returns at once; the request stays.
    TaskThread::StopAllAndWait();
    EXPECT_TRUE(TaskThread::IsStopRequested());
    Trace later;
    EXPECT_NE(StartTaskThread(new TaskThread(&later, OnRun, OnStart, OnEnd)), wxTHREAD_NO_ERROR);
    // The refused thread object is gone, its body never ran.
    EXPECT_EQ(later.starts, 1);
    EXPECT_EQ(later.runs, 0);
    EXPECT_EQ(later.ends, 1);
    EXPECT_FALSE(later.endedOnWorker);
    TaskThread::StopAllAndWait();
    EXPECT_TRUE(TaskThread::IsStopRequested());
  });
}

TEST(CompareIntsTest, GivesTheDifferenceWithTheRightSign) {
  struct Case {
    int a;
    int b;
    int expected;
  };
  const Case cases[] = {{3, 5, -2}, {5, 3, 2}, {7, 7, 0}, {INT_MIN, 1, INT_MIN}, {INT_MAX, -1, INT_MAX},
                        {INT_MIN, INT_MAX, INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(CompareInts(&c.a, &c.b), c.expected) << c.a << " - " << c.b;
}

}  // namespace
