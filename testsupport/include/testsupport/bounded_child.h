// Runs a piece of work in a child process whose address space is capped,
// so that a fault which would take gigabytes, or overflow the stack, fails
// one test instead of the machine or the whole test program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct ChildOutcome {
  // The child returned from `work` and ended by itself.
  bool finished = false;
  // What `work` returned.
  std::string output;
  // How far the child's resident set grew beyond what it held at the
  // fork, at its largest.
  double peakGrowthMiB = 0;
};

// Forks; the child may map `extraBytes` beyond what it holds at the fork,
// runs `work` and hands back its text. Call it while no other thread runs.
ChildOutcome RunInBoundedChild(uint64_t extraBytes, const std::function<std::string()>& work);

}  // namespace testsupport
