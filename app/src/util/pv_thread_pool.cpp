#include "util/pv_thread_pool.h"

#include <chrono>
#include <thread>

namespace {

// A pass hands out at most one task, so about two tasks a second start however many workers are
// idle.
constexpr std::chrono::milliseconds kDispatchInterval(500);

}  // namespace

PoolWorker::PoolWorker() {
  pthread_mutex_init(&lock, nullptr);
  pthread_cond_init(&wake, nullptr);
}

PoolWorker::~PoolWorker() {
  pthread_cond_destroy(&wake);
  pthread_mutex_destroy(&lock);
}

void PoolWorker::Join() {
  if (joined) return;
  pthread_join(thread, nullptr);
  joined = true;
}

PvThreadPool::PvThreadPool(int count) : workerCount(count) {
  pthread_mutex_init(&idleLock, nullptr);
  pthread_mutex_init(&taskLock, nullptr);
}

PvThreadPool::~PvThreadPool() {
  // No worker or dispatcher may outlive what it reads.
  StopPool();
  // A task handed to a worker that stopped before taking it is still held
  // by that worker.
  for (PoolWorker* worker : workers) {
    delete worker->task;
    delete worker;
  }
  for (PoolTask* task : tasks) delete task;
  pthread_mutex_destroy(&taskLock);
  pthread_mutex_destroy(&idleLock);
}

PoolWorker* PvThreadPool::AddWorker() {
  auto* worker = new PoolWorker;
  // Set before the thread starts, since WorkerMain reads it to queue itself idle.
  worker->pool = this;
  if (pthread_create(worker->GetThread(), nullptr, WorkerMain, worker) != 0) {
    delete worker;
    return nullptr;
  }
  workers.push_back(worker);
  return worker;
}

void PvThreadPool::AddTask(TaskCallback callback, void* argument) {
  auto* task = new PoolTask(callback, argument);
  LockTasks();
  tasks.push_back(task);
  UnlockTasks();
}

void PvThreadPool::StartDispatcher() {
  dispatcherStarted = pthread_create(&dispatcher, nullptr, DispatcherMain, this) == 0;
}

void PvThreadPool::StopPool() {
  for (PoolWorker* worker : workers) StopWorker(worker);
  // The dispatcher tests this between sleeps, so the join below can last about 500 ms.
  stopping = true;
  if (dispatcherStarted) pthread_join(dispatcher, nullptr);
  dispatcherStarted = false;
}

void PvThreadPool::StopWorker(PoolWorker* worker) {
  worker->Lock();
  // Set under the worker's lock, so that the signal cannot fall between its test of the flag and
  // its wait.
  worker->stop = true;
  worker->SignalWake();
  worker->Unlock();
  worker->Join();
}

void PvThreadPool::PushIdleWorker(PoolWorker* worker) {
  LockIdle();
  idleWorkers.push_back(worker);
  UnlockIdle();
}

void* PvThreadPool::DispatcherMain(void* pool) {
  auto* self = static_cast<PvThreadPool*>(pool);
  while (!self->stopping) {
    DispatchOnce(self);
    std::this_thread::sleep_for(kDispatchInterval);
  }
  return nullptr;
}

void PvThreadPool::DispatchOnce(PvThreadPool* pool) {
  pool->LockIdle();
  if (pool->idleWorkers.empty()) {
    pool->UnlockIdle();
    return;
  }
  PoolTask* task = nullptr;
  PoolWorker* worker = nullptr;
  // Both queues are checked before either is popped: with no task waiting, the idle worker keeps
  // its place.
  pool->LockTasks();
  if (!pool->tasks.empty()) {
    task = pool->tasks.front();
    pool->tasks.pop_front();
    worker = pool->idleWorkers.front();
    pool->idleWorkers.pop_front();
  }
  pool->UnlockTasks();
  pool->UnlockIdle();
  if (task == nullptr) return;
  // Taken only now: a worker holds its own lock while it queues itself idle.
  worker->Lock();
  worker->task = task;
  worker->SignalWake();
  worker->Unlock();
}

void* PvThreadPool::WorkerMain(void* worker) {
  auto* self = static_cast<PoolWorker*>(worker);
  self->Lock();
  while (!self->stop) {
    if (self->task != nullptr) {
      PoolTask* task = self->task;
      self->task = nullptr;
      // The callback runs unlocked, so a long task does not block the dispatcher or StopWorker on
      // this lock.
      self->Unlock();
      if (task->callback != nullptr) task->callback(task->argument);
      delete task;
      self->Lock();
      if (self->stop) break;
    }
    // Queued while the worker's lock is held: the dispatcher can store a task only after WaitWake
    // releases it, so no wake is lost.
    self->pool->PushIdleWorker(self);
    while (self->task == nullptr && !self->stop) self->WaitWake();
  }
  self->Unlock();
  return nullptr;
}
