#include "kind/answer_budget.h"

#include <algorithm>

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

// A phone's sms.db delivers a message once for every conversation its
// sender takes part in, a few times over what the database stores; no
// answer of a real phone comes near sixteen times its file. The floor
// keeps small files whole, the ceiling (more text than any phone's kind
// holds) keeps the program's copies of one answer within memory.
constexpr uint64_t kAnswerBytesPerStoredByte = 16;
constexpr uint64_t kAnswerFloor = 8 * kMiB;
constexpr uint64_t kAnswerCeiling = 256 * kMiB;
// What holds one value besides its text: the item's field, its node in
// the answer and the program's record, at least.
constexpr uint64_t kValueCharge = 32;

}  // namespace

AnswerBudget::AnswerBudget(uint64_t storedBytes)
    : bytes(std::clamp(storedBytes * kAnswerBytesPerStoredByte, kAnswerFloor, kAnswerCeiling)), left(bytes) {}

uint64_t AnswerBudget::ValueBytes(uint64_t textBytes) { return kValueCharge + textBytes; }

bool AnswerBudget::Take(uint64_t taken) {
  if (taken > left) return false;
  left -= taken;
  return true;
}

uint64_t StoredBytes(const struct stat& info) {
  const uint64_t size = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
  // Some file systems count no blocks at all.
  if (info.st_blocks <= 0) return size;
  return std::min(size, static_cast<uint64_t>(info.st_blocks) * 512);
}

uint64_t StoredBytesAt(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? StoredBytes(info) : 0;
}
