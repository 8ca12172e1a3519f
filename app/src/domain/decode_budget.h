// Bounds the memory that image decodes running at once may hold: a decode
// reserves its share before it starts and waits while the others hold too
// much.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class DecodeBudget {
 public:
  explicit DecodeBudget(uint64_t limit) : limitBytes(limit) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // The one budget of every thumbnail task of the process.
  static DecodeBudget& Shared();

  // Holds `bytes` of the budget while it lives.
  class Reservation {
   public:
    // Waits until `bytes` fit beside what the others hold; a decode larger
    // than the whole budget waits until it can run alone.
    Reservation(DecodeBudget& budget, uint64_t bytes);
    ~Reservation();
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;

   private:
    DecodeBudget& budget;
    uint64_t bytes;
  };

 private:
  const uint64_t limitBytes;
  std::mutex mutex;
  std::condition_variable released;
  uint64_t heldBytes = 0;
};
