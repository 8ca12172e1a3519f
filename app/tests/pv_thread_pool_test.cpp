#include "util/pv_thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the task callbacks saw, in the order they ran.
struct RunLog {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<Clock::time_point> times;
  std::vector<std::thread::id> threads;

  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return order.size();
  }
};

// The argument of a task: which task it is and where it reports.
struct Mark {
  RunLog* log;
  int index;
};

void RecordRun(void* argument) {
  auto* mark = static_cast<Mark*>(argument);
  std::lock_guard<std::mutex> lock(mark->log->mutex);
  mark->log->order.push_back(mark->index);
  mark->log->times.push_back(Clock::now());
  mark->log->threads.push_back(std::this_thread::get_id());
}

bool WaitForRuns(RunLog& log, size_t count) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (log.Count() < count && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return log.Count() >= count;
}

// Long enough for a worker thread to reach its wait, or for two looks of
// the dispatcher; the tests do not depend on the exact figure.
void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

TEST(PvThreadPoolTest, StopPoolWithoutWorkersEndsTheDispatcherAndRunsNothing) {
  RunLog log;
  Mark first{&log, 0};
  Mark second{&log, 1};
  {
    PvThreadPool pool(0);
    pool.AddTask(RecordRun, &first);
    pool.StartDispatcher();
    pool.AddTask(RecordRun, &second);
    Pause(700);
    pool.StopPool();
    // The two queued tasks go with the pool; the leak check sees them.
  }
  EXPECT_EQ(log.Count(), 0u);
}

TEST(PvThreadPoolTest, OneWorkerRunsQueuedTasksInOrderOnePerLook) {
  RunLog log;
  std::vector<Mark> marks = {{&log, 0}, {&log, 1}, {&log, 2}};
  PvThreadPool pool(1);
  ASSERT_NE(pool.AddWorker(), nullptr);
  for (Mark& mark : marks) pool.AddTask(RecordRun, &mark);
  pool.StartDispatcher();
  const bool allRan = WaitForRuns(log, marks.size());
  pool.StopPool();
  ASSERT_TRUE(allRan);

  EXPECT_EQ(log.order, (std::vector<int>{0, 1, 2}));
  for (size_t i = 1; i < log.times.size(); ++i) {
    EXPECT_GE(log.times[i] - log.times[i - 1], std::chrono::milliseconds(400)) << "hand-over " << i;
    EXPECT_EQ(log.threads[i], log.threads[0]);
  }
  EXPECT_NE(log.threads[0], std::this_thread::get_id());
}

TEST(PvThreadPoolTest, WaitingWorkerToldToStopEndsWithoutTakingATask) {
  RunLog log;
  Mark mark{&log, 0};
  PvThreadPool pool(1);
  PoolWorker* worker = pool.AddWorker();
  ASSERT_NE(worker, nullptr);
  Pause(200);
  pool.AddTask(RecordRun, &mark);
  // Returns only once the worker's thread has ended.
  pool.StopWorker(worker);

  // The stopped worker still stands in the idle queue, so a look hands it
  // the task; it never runs, and the pool releases it with the worker.
  PvThreadPool::DispatchOnce(&pool);
  Pause(100);
  EXPECT_EQ(log.Count(), 0u);
}

TEST(PvThreadPoolTest, NullCallbackIsSkippedAndTheWorkerGoesOn) {
  RunLog log;
  Mark mark{&log, 0};
  PvThreadPool pool(1);
  ASSERT_NE(pool.AddWorker(), nullptr);
  pool.AddTask(nullptr, nullptr);
  pool.AddTask(RecordRun, &mark);
  pool.StartDispatcher();
  const bool ran = WaitForRuns(log, 1);
  pool.StopPool();
  EXPECT_TRUE(ran);
}

// A task that says it began, then takes its time.
struct SlowMark {
  Mark mark;
  std::atomic<bool> began{false};
};

void RecordRunSlowly(void* argument) {
  auto* slow = static_cast<SlowMark*>(argument);
  slow->began = true;
  Pause(300);
  RecordRun(&slow->mark);
}

// Without StopPool: the pool stops and joins its threads before it frees
// what they use, so the task under way ends first.
TEST(PvThreadPoolTest, DestroyingAPoolWithoutStopPoolWaitsForItsThreads) {
  RunLog log;
  SlowMark slow{{&log, 0}};
  {
    PvThreadPool pool(1);
    ASSERT_NE(pool.AddWorker(), nullptr);
    pool.AddTask(RecordRunSlowly, &slow);
    pool.StartDispatcher();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!slow.began && Clock::now() < deadline) Pause(1);
    ASSERT_TRUE(slow.began);
  }
  EXPECT_EQ(log.Count(), 1u);
}

}  // namespace
