// What the benchmarks share: the repetitions of every benchmark run
// interleaved, and after the table the ratios of chosen medians.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // "label: numerator's median real time / denominator's".
  struct Ratio {
    std::string label;
    std::string numerator;
    std::string denominator;
  };

  explicit RatioReporter(std::vector<Ratio> ratios) : ConsoleReporter(OO_Tabular), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Ratio& ratio : ratios_) {
      const auto numerator = medians_.find(ratio.numerator);
      const auto denominator = medians_.find(ratio.denominator);
      if (numerator != medians_.end() && denominator != medians_.end() && denominator->second > 0)
        printf("%s: %.2f\n", ratio.label.c_str(), numerator->second / denominator->second);
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> medians_;
};

// Runs the benchmarks with their repetitions in random order (so that a
// busy moment of the machine does not fall on one side only).
inline int RunInterleavedBenchmarks(int argc, char** argv, RatioReporter& reporter) {
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
