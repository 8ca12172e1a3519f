// A small fixed generator, so that the demo is the same on every run.
#pragma once

#include <cstdint>

namespace demo {

class Random {
 public:
  explicit Random(unsigned seed) : state_(seed * 2654435761u + 12345u) {}

  // In [0, 1).
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }
  double Between(double low, double high) { return low + (high - low) * Next(); }
  // In [low, high].
  int Whole(int low, int high) { return low + static_cast<int>(Next() * (high - low + 1)); }

 private:
  uint32_t state_;
};

}  // namespace demo
