/*
 * Names each benchmark as workload/implementation, registers it, and compares the implementations
 * once the runs are over. Add hands a body to Register, whose wrapper runs it and then sets the
 * item and byte counts. The library passes finished runs to ReportRuns, which splits the names
 * again and gathers the times in times_. PrintRatios reads that map, so it has to come after the
 * runs.
 */
#include "bench/reporting.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <utility>

// Needs at least one value, since the end iterator of an empty vector must not be dereferenced.
double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics("min", Minimum);
}

namespace {

void Register(const std::string& workload, const char* impl, double items, const double* bytes,
              std::function<void(benchmark::State&)> body) {
  const bool withBytes = bytes != nullptr;
  // Copied out now, because the lambda runs after Add has returned and the parameter that bytes
  // points to is gone.
  const double perIteration = withBytes ? *bytes : 0;
  WithMinimum(benchmark::RegisterBenchmark((workload + "/" + impl).c_str(), [=](benchmark::State& state) {
    body(state);
    // The product is taken in double before the cast, so fractions count: 0.5 items over 1000
    // iterations give 500.
    state.SetItemsProcessed(int64_t(state.iterations() * items));
    if (withBytes) state.SetBytesProcessed(int64_t(state.iterations() * perIteration));
  }));
}

}  // namespace

void Add(const std::string& workload, const char* impl, double items,
         std::function<void(benchmark::State&)> body) {
  Register(workload, impl, items, nullptr, std::move(body));
}

void Add(const std::string& workload, const char* impl, double items, double bytes,
         std::function<void(benchmark::State&)> body) {
  Register(workload, impl, items, &bytes, std::move(body));
}

RatioReporter::RatioReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}

// Every workload's implementations do the same work per iteration, so the
// ratio of throughputs is the inverse ratio of times. A single run stands
// for both its median and its minimum.
void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const std::string name = run.run_name.function_name;
    // Split at the last slash, so a workload may hold slashes itself: a/b/flatgdi gives a/b and
    // flatgdi.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) continue;
    Times& t = times_[name.substr(0, slash)][name.substr(slash + 1)];
    const double time = run.GetAdjustedRealTime();
    const auto items = run.counters.find("items_per_second");
    const double rate = items != run.counters.end() ? items->second.value : 0;
    // The first single run fills the entry while its median is still 0; later single runs change
    // nothing, and the median and min aggregates overwrite it.
    if (run.run_type == Run::RT_Iteration && t.median == 0) {
      t.median = t.minimum = time;
      t.itemsPerSecond = rate;
    } else if (run.aggregate_name == "median") {
      t.median = time;
      t.itemsPerSecond = rate;
    } else if (run.aggregate_name == "min") {
      t.minimum = time;
    }
  }
}

void RatioReporter::PrintRatios() const {
  std::printf(
      "\nflatgdi throughput as a ratio to each peer (above 1: flatgdi is faster);"
      " median, then best run in brackets\n");
  for (const auto& [workload, impls] : times_) {
    const auto own = impls.find("flatgdi");
    if (own == impls.end() || own->second.median == 0) continue;
    std::printf("%-30s %8.3f Gpixel/s %9.1f ns", workload.c_str(), own->second.itemsPerSecond / 1e9,
                own->second.median);
    for (const auto& [impl, t] : impls) {
      if (impl == "flatgdi") continue;
      // Peer time over own time: 30 ns against 20 ns prints 1.50x.
      std::printf("  %s %.2fx (%.2fx)", impl.c_str(), t.median / own->second.median,
                  t.minimum / own->second.minimum);
    }
    std::printf("\n");
  }
}
