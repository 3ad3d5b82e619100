// Compile-time check of a header's declarations against the table of
// argument bytes: a standard call pops what its declaration pushes, so a
// program built against one header runs against a module built against the
// other only if the two agree. Compiled with FLATGDI_HEADER for our public
// header, and without it, by MinGW-w64, for <windows.h>.
#ifdef FLATGDI_HEADER
#include <flatgdi/gdi32.h>
#else
#include <windows.h>
#endif

#include "win32_layouts.h"

template <class T>
constexpr unsigned StackSlotBytes() {
  return (sizeof(T) + 3u) & ~3u;
}

template <class R, class... A>
constexpr unsigned ArgumentBytes(R(__attribute__((stdcall)) *)(A...)) {
  return (0u + ... + StackSlotBytes<A>());
}

#define CHECK_FUNCTION(name, bytes) \
  static_assert(ArgumentBytes(&name) == (bytes), "argument bytes of " #name);

WIN32_FUNCTIONS(CHECK_FUNCTION)
WIN32_UNSUFFIXED_FUNCTIONS(CHECK_FUNCTION)
#ifdef FLATGDI_HEADER
FLATGDI_ONLY_FUNCTIONS(CHECK_FUNCTION)
#endif
