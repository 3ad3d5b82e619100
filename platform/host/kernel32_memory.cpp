// Memory moves and the per-thread last-error code.
#include <cstring>

#include "platform/kernel32.h"

namespace {

// Each thread has its own code, starting at 0, so no lock is needed.
thread_local DWORD lastError = 0;

}  // namespace

extern "C" {

void WINAPI RtlMoveMemory(LPVOID destination, LPCVOID source, SIZE_T bytes) {
  // With zero bytes the pointers are never used and may be null. memmove allows the ranges to
  // overlap.
  if (bytes != 0) std::memmove(destination, source, bytes);
}

void WINAPI RtlZeroMemory(LPVOID destination, SIZE_T bytes) {
  if (bytes != 0) std::memset(destination, 0, bytes);
}

void WINAPI SetLastError(DWORD error) { lastError = error; }

DWORD WINAPI GetLastError() { return lastError; }

}  // extern "C"
