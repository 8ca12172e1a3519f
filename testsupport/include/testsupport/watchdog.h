// Runs a call that a fault could make hang, so that the test fails
// instead of waiting for ever.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Runs `call` on a thread of its own. When it has not returned within
// `limit`, `unblock` is called every 50 ms until it has. True when `call`
// returned by itself.
bool ReturnsWithin(std::chrono::milliseconds limit, const std::function<void()>& call,
                   const std::function<void()>& unblock);

}  // namespace testsupport
