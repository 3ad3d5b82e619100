// Entries of a stand-in OpenGL32: each records its arguments and returns a
// value of its own, so a test sees both arrive unchanged.
#include <cstring>
#include <initializer_list>

#include "platform/win32.h"
#include "tests/opengl/recorded_calls.h"

#define RECORDING_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

CallRecord record;

// Answers 0x4000 plus the number of earlier calls, so a result is never the 0 that stands for a
// missing entry, and two calls never share one. Past 32 calls nothing more is stored, but the
// count and the results keep rising.
int Record(const char* entry, std::initializer_list<uintptr_t> arguments) {
  const int result = 0x4000 + static_cast<int>(record.count);
  if (record.count < kMaxRecordedCalls) {
    RecordedCall& call = record.calls[record.count];
    // Copies at most 31 characters. The record starts zeroed and each slot is filled once, so the
    // last byte remains the terminator.
    std::strncpy(call.entry, entry, sizeof(call.entry) - 1);
    call.argumentCount = 0;
    for (uintptr_t argument : arguments) call.arguments[call.argumentCount++] = argument;
    call.result = result;
  }
  ++record.count;
  return result;
}

uintptr_t Bits(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

}  // namespace

RECORDING_EXPORT CallRecord* RecordedCalls() { return &record; }

RECORDING_EXPORT int WINAPI wglChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  return Record("wglChoosePixelFormat", {Bits(dc), Bits(descriptor)});
}

RECORDING_EXPORT int WINAPI wglGetPixelFormat(HDC dc) {
  return Record("wglGetPixelFormat", {Bits(dc)});
}

RECORDING_EXPORT BOOL WINAPI wglSetPixelFormat(HDC dc, int format,
                                               const PIXELFORMATDESCRIPTOR* descriptor) {
  // The cast is required because a braced list rejects the narrowing from int. It sign-extends, as
  // the test's expected word for -7 does.
  return Record("wglSetPixelFormat", {Bits(dc), static_cast<uintptr_t>(format), Bits(descriptor)});
}

#if !defined(RECORDING_OPENGL32_PARTIAL)
// Left out of the partial build together with wglSwapBuffers, so a lookup of either name there
// finds nothing.
RECORDING_EXPORT int WINAPI wglDescribePixelFormat(HDC dc, int format, UINT bytes,
                                                   PIXELFORMATDESCRIPTOR* descriptor) {
  return Record("wglDescribePixelFormat",
                {Bits(dc), static_cast<uintptr_t>(format), bytes, Bits(descriptor)});
}

RECORDING_EXPORT BOOL WINAPI wglSwapBuffers(HDC dc) {
  return Record("wglSwapBuffers", {Bits(dc)});
}
#endif
