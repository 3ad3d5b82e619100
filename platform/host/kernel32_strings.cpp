// String calls. Comparison folds ASCII letters only; a null string counts
// as empty, as the Windows calls treat it.
#include "platform/kernel32.h"

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

extern "C" {

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (;; ++a, ++b) {
    const auto x = static_cast<unsigned char>(FoldCase(*a));
    const auto y = static_cast<unsigned char>(FoldCase(*b));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source) {
  if (destination == nullptr || source == nullptr) return nullptr;
  LPSTR d = destination;
  while ((*d++ = *source++) != 0) {
  }
  return destination;
}

int WINAPI lstrlenA(LPCSTR text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

int WINAPI lstrlenW(LPCWSTR text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // extern "C"
