#include "domain/decode_budget.h"

namespace {

// With the largest picture decoded at all (100 megapixels) it keeps a
// thumbnail task under about 1 GiB.
constexpr uint64_t kSharedLimitBytes = uint64_t{800} << 20;

}  // namespace

DecodeBudget& DecodeBudget::Shared() {
  static DecodeBudget budget(kSharedLimitBytes);
  return budget;
}

DecodeBudget::Reservation::Reservation(DecodeBudget& owner, uint64_t wanted) : budget(owner), bytes(wanted) {
  std::unique_lock<std::mutex> lock(budget.mutex);
  budget.released.wait(lock, [this] {
    return budget.heldBytes == 0 ||
           (budget.heldBytes <= budget.limitBytes && bytes <= budget.limitBytes - budget.heldBytes);
  });
  budget.heldBytes += bytes;
}

DecodeBudget::Reservation::~Reservation() {
  {
    const std::lock_guard<std::mutex> lock(budget.mutex);
    budget.heldBytes -= bytes;
  }
  budget.released.notify_all();
}
