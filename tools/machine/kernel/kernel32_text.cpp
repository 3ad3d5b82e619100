// The string and memory calls and SetLastError. ASCII letters compare
// without their case; a null string counts as an empty one.
#include "platform/kernel32.h"
#include "tools/machine/kernel/text.h"

namespace {

DWORD lastError = 0;

}  // namespace

extern "C" {

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
  const char* p = a != nullptr ? a : "";
  const char* q = b != nullptr ? b : "";
  while (*p != '\0' && AsciiUpper(*p) == AsciiUpper(*q)) {
    ++p;
    ++q;
  }
  const auto x = static_cast<unsigned char>(AsciiUpper(*p));
  const auto y = static_cast<unsigned char>(AsciiUpper(*q));
  return x == y ? 0 : (x < y ? -1 : 1);
}

LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source) {
  if (destination == nullptr || source == nullptr) return nullptr;
  for (uint32_t i = 0;; ++i) {
    destination[i] = source[i];
    if (source[i] == '\0') return destination;
  }
}

int WINAPI lstrlenA(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(TextLength(text)); }

int WINAPI lstrlenW(LPCWSTR text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

void WINAPI RtlMoveMemory(LPVOID destination, LPCVOID source, SIZE_T bytes) {
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  if (d < s) {
    for (SIZE_T i = 0; i < bytes; ++i) d[i] = s[i];
  } else {
    for (SIZE_T i = bytes; i != 0; --i) d[i - 1] = s[i - 1];
  }
}

void WINAPI RtlZeroMemory(LPVOID destination, SIZE_T bytes) {
  auto* d = static_cast<uint8_t*>(destination);
  for (SIZE_T i = 0; i < bytes; ++i) d[i] = 0;
}

void WINAPI SetLastError(DWORD error) { lastError = error; }

}  // extern "C"
