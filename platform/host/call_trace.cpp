#include <atomic>
#include <mutex>

#include "platform/host/host_control.h"

namespace {

struct CallTrace {
  std::mutex lock;
  std::atomic<bool> recording{false};
  std::vector<HostTraceEntry> entries;
};

CallTrace& Trace() {
  static CallTrace* trace = new CallTrace;
  return *trace;
}

}  // namespace

void HostStartTrace() {
  CallTrace& trace = Trace();
  std::lock_guard<std::mutex> hold(trace.lock);
  trace.entries.clear();
  trace.recording = true;
}

std::vector<HostTraceEntry> HostStopTrace() {
  CallTrace& trace = Trace();
  std::lock_guard<std::mutex> hold(trace.lock);
  trace.recording = false;
  std::vector<HostTraceEntry> recorded;
  recorded.swap(trace.entries);
  return recorded;
}

void HostTrace(HostCall call, const void* subject) {
  CallTrace& trace = Trace();
  if (!trace.recording) return;
  std::lock_guard<std::mutex> hold(trace.lock);
  if (trace.recording) trace.entries.push_back({call, subject});
}
