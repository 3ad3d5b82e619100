// What every benchmark of the run reports: with repetitions, the median and
// the minimum of each workload's times, and at the end flatgdi's throughput
// as a ratio to each peer's, from the medians and from the best runs.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

double Minimum(const std::vector<double>& values);

// Adds the minimum to the statistics of repeated runs (the median is one of
// the library's own).
benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b);

// Registers `body` as implementation `impl` of `workload`, reporting the
// items (and, given, the bytes) each iteration processes.
void Add(const std::string& workload, const char* impl, double items,
         std::function<void(benchmark::State&)> body);
void Add(const std::string& workload, const char* impl, double items, double bytes,
         std::function<void(benchmark::State&)> body);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  void PrintRatios() const;

 private:
  struct Times {
    double median = 0;
    double minimum = 0;
    double itemsPerSecond = 0;
  };
  std::map<std::string, std::map<std::string, Times>> times_;
};
