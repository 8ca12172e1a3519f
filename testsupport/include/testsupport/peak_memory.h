// The resident memory of this process and its peak since the last reset,
// as Linux keeps them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// Whether a peak shows the memory in use: AddressSanitizer keeps freed
// blocks in quarantine and adds its own to every block; ThreadSanitizer's
// shadow grows with every block too.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kPeaksShowMemoryInUse = false;
#else
inline constexpr bool kPeaksShowMemoryInUse = true;
#endif

// Starts a new peak at the present resident size.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// "VmHWM" (the peak) or "VmRSS" (now) of /proc/self/status, in MiB.
inline double MemoryMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
    std::istringstream value(line.substr(field.size() + 1));
    double kib = 0;
    value >> kib;
    return kib / 1024;
  }
  return 0;
}

}  // namespace testsupport
