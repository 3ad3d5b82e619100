#include <atomic>
#include <mutex>

#include "platform/host/host_control.h"

namespace {

struct CallTrace {
  std::mutex lock;
  std::vector<HostTraceEntry> entries;
};

// Beside the trace, set before any constructor runs, so that a call made
// while nothing records tests one flag and returns.
std::atomic<bool> recording{false};

CallTrace& Trace() {
  static CallTrace* trace = new CallTrace;
  return *trace;
}

}  // namespace

void HostStartTrace() {
  CallTrace& trace = Trace();
  std::lock_guard<std::mutex> hold(trace.lock);
  trace.entries.clear();
  recording = true;
}

std::vector<HostTraceEntry> HostStopTrace() {
  CallTrace& trace = Trace();
  std::lock_guard<std::mutex> hold(trace.lock);
  recording = false;
  std::vector<HostTraceEntry> recorded;
  recorded.swap(trace.entries);
  return recorded;
}

void HostTrace(HostCall call, const void* subject) {
  if (!recording.load(std::memory_order_relaxed)) return;
  CallTrace& trace = Trace();
  std::lock_guard<std::mutex> hold(trace.lock);
  if (recording) trace.entries.push_back({call, subject});
}
