#include "domain/decode_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Whether a reservation of `bytes`, made on another thread while `held`
// are held, waits until they are released.
bool WaitsForRelease(uint64_t limit, uint64_t held, uint64_t bytes) {
  DecodeBudget budget(limit);
  std::optional<DecodeBudget::Reservation> first;
  first.emplace(budget, held);
  std::atomic<bool> reserved{false};
  std::thread second([&] {
    const DecodeBudget::Reservation reservation(budget, bytes);
    reserved = true;
  });
  // Long enough for a reservation that need not wait to be made.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const bool waited = !reserved;
  first.reset();
  second.join();
  return waited;
}

TEST(DecodeBudgetTest, ADecodeWaitsOnlyWhileTheOthersHoldTooMuch) {
  struct Case {
    uint64_t limit, held, bytes;
    bool waits;
  };
  const Case cases[] = {
      {100, 60, 40, false},
      {100, 60, 41, true},
      {100, 0, 100, false},
      // Larger than the whole budget: it runs alone.
      {100, 1, 500, true},
      {100, 0, 500, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitsForRelease(c.limit, c.held, c.bytes), c.waits) << c.held << " + " << c.bytes << " of " << c.limit;
  }
}

}  // namespace
