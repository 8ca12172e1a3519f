// A small pool of POSIX worker threads: queued tasks are handed, one per
// look of a dispatcher thread, to the longest-idle worker.
//
// Lock order: a worker's lock before idleLock before taskLock. The
// dispatcher takes a worker's lock only after releasing both queue locks.
#pragma once

#include <pthread.h>

#include <atomic>
#include <deque>
#include <vector>

#include "util/lmo_subject.h"
#include "util/task_thread.h"

class PvThreadPool;

// A callback and its argument; the argument is not owned.
class PoolTask {
 public:
  PoolTask(TaskCallback run, void* context) : argument(context), callback(run) {}

  void* argument;
  TaskCallback callback;
};

class PoolWorker {
 public:
  PoolWorker();
  ~PoolWorker();
  PoolWorker(const PoolWorker&) = delete;
  PoolWorker& operator=(const PoolWorker&) = delete;

  pthread_t* GetThread() { return &thread; }

  void Lock() { pthread_mutex_lock(&lock); }
  void Unlock() { pthread_mutex_unlock(&lock); }
  // Releases the lock while waiting; the caller holds it before and after.
  void WaitWake() { pthread_cond_wait(&wake, &lock); }
  void SignalWake() { pthread_cond_signal(&wake); }
  // Waits for the thread to end; once only, later calls return at once.
  void Join();

 private:
  friend class PvThreadPool;

  // Handed over by the dispatcher, null when none; guarded by `lock`.
  PoolTask* task = nullptr;
  pthread_mutex_t lock;
  pthread_cond_t wake;
  bool stop = false;
  pthread_t thread{};
  // Touched only by the thread that stops the worker.
  bool joined = false;
  PvThreadPool* pool = nullptr;
};

// Helpers that nothing in the system calls: nothing makes a pool.
class PvThreadPool : public LmoSubject {
 public:
  explicit PvThreadPool(int workerCount);
  // Stops the pool first when StopPool has not, then frees the joined
  // workers and every task that was never run.
  ~PvThreadPool() override;
  PvThreadPool(const PvThreadPool&) = delete;
  PvThreadPool& operator=(const PvThreadPool&) = delete;

  // Starts one more worker; null when its thread cannot be created.
  PoolWorker* AddWorker();
  void AddTask(TaskCallback callback, void* argument);
  void StartDispatcher();
  // Stops and joins every worker, then the dispatcher. Tasks still queued
  // are not run. Calling it again, or after StopWorker, is harmless.
  void StopPool();
  void StopWorker(PoolWorker* worker);
  void PushIdleWorker(PoolWorker* worker);

  void LockIdle() { pthread_mutex_lock(&idleLock); }
  void UnlockIdle() { pthread_mutex_unlock(&idleLock); }
  void LockTasks() { pthread_mutex_lock(&taskLock); }
  void UnlockTasks() { pthread_mutex_unlock(&taskLock); }

  // Thread bodies; the argument is the pool, or the worker.
  static void* DispatcherMain(void* pool);
  static void DispatchOnce(PvThreadPool* pool);
  static void* WorkerMain(void* worker);

 private:
  // Written by StopPool, polled by the dispatcher.
  std::atomic<bool> stopping{false};
  int workerCount;
  std::vector<PoolWorker*> workers;
  std::deque<PoolWorker*> idleWorkers;
  pthread_mutex_t idleLock;
  std::deque<PoolTask*> tasks;
  pthread_mutex_t taskLock;
  pthread_t dispatcher{};
  // Only a dispatcher that was created may be joined.
  bool dispatcherStarted = false;
};
