/*
 * Runs a call on a second thread, reports whether it returned by itself within the limit, and
 * keeps unblocking a stuck one until its thread can be joined.
 */
#include "testsupport/watchdog.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

bool ReturnsWithin(std::chrono::milliseconds limit, const std::function<void()>& call,
                   const std::function<void()>& unblock) {
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  std::thread runner([&] {
    call();
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    returned.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  const bool byItself = returned.wait_for(lock, limit, [&done] { return done; });
  while (!returned.wait_for(lock, std::chrono::milliseconds(50), [&done] { return done; })) {
    // unblock() runs without the mutex, which the runner needs to set done.
    lock.unlock();
    unblock();
    lock.lock();
  }
  lock.unlock();
  runner.join();
  return byItself;
}

}  // namespace testsupport
