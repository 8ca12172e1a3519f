#include "kind/answer_budget.h"

#include <algorithm>

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

// The budget counts the memory an answer holds at its peak. A heavy
// phone's calls hold 36 times their file (seven values of fixed form to a
// row of 80 bytes), its other kinds 6 to 12 times; 128 keeps them under a
// third of it. Rows made empty to hurt hold 80 times their file, so no
// multiplier keeps both whole calls and small files far below 128. The
// floor keeps small files whole, the ceiling a heavy phone's messages
// (620 MB of them) under a third of it.
constexpr uint64_t kAnswerBytesPerStoredByte = 128;
constexpr uint64_t kAnswerFloor = 8 * kMiB;
constexpr uint64_t kAnswerCeiling = 2048 * kMiB;
// What holds one value besides its text, as measured: its key and value
// nodes in the answer, the kind's copy and the program's record, 170 to
// 340 bytes.
constexpr uint64_t kValueCharge = 384;
// A text byte in the answer and the kind's copy, and four bytes a
// character in the program's record, with room for the allocator.
constexpr uint64_t kTextByteCharge = 8;

}  // namespace

AnswerBudget::AnswerBudget(uint64_t storedBytes)
    : bytes(std::clamp(storedBytes * kAnswerBytesPerStoredByte, kAnswerFloor, kAnswerCeiling)), left(bytes) {}

uint64_t AnswerBudget::ValueBytes(uint64_t textBytes) { return kValueCharge + kTextByteCharge * textBytes; }

uint64_t AnswerBudget::LongestText() const { return (bytes - std::min(bytes, kValueCharge)) / kTextByteCharge; }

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
