// What the stand-in OpenGL32 module records of each call that reaches it.
#pragma once

#include <cstdint>

#include "platform/win32.h"

struct RecordedCall {
  char entry[32];
  uint32_t argumentCount;
  uintptr_t arguments[4];
  int result;
};

constexpr uint32_t kMaxRecordedCalls = 32;

struct CallRecord {
  uint32_t count;
  RecordedCall calls[kMaxRecordedCalls];
};

// Exported by the module under this name.
typedef CallRecord* (*RecordedCallsFn)();
constexpr const char* kRecordedCallsName = "RecordedCalls";
