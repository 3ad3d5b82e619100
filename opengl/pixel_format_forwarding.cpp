#include "exports/gdi32.h"
#include "platform/kernel32.h"

namespace {

typedef int(WINAPI* ChooseEntry)(HDC, const PIXELFORMATDESCRIPTOR*);
typedef int(WINAPI* GetEntry)(HDC);
typedef BOOL(WINAPI* SetEntry)(HDC, int, const PIXELFORMATDESCRIPTOR*);
typedef int(WINAPI* DescribeEntry)(HDC, int, UINT, PIXELFORMATDESCRIPTOR*);
typedef BOOL(WINAPI* SwapEntry)(HDC);

// Filled by the first SwapBuffers that finds the entry; never cleared, as
// the application keeps OpenGL32 loaded while it swaps buffers.
SwapEntry cachedSwapBuffers = nullptr;

// The named entry of the loaded OpenGL32, or null; OpenGL32 is never
// loaded here.
template <typename Entry>
Entry OpenGlEntry(LPCSTR name) {
  HMODULE module = GetModuleHandleA("OpenGL32");
  if (module == nullptr) return nullptr;
  // Through void (*)(), which converts to any function pointer type.
  return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

GDIAPI int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  ChooseEntry entry = OpenGlEntry<ChooseEntry>("wglChoosePixelFormat");
  return entry != nullptr ? entry(dc, descriptor) : 0;
}

GDIAPI int WINAPI GetPixelFormat(HDC dc) {
  GetEntry entry = OpenGlEntry<GetEntry>("wglGetPixelFormat");
  return entry != nullptr ? entry(dc) : 0;
}

GDIAPI BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
  SetEntry entry = OpenGlEntry<SetEntry>("wglSetPixelFormat");
  return entry != nullptr ? entry(dc, format, descriptor) : FALSE;
}

GDIAPI int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes,
                                      PIXELFORMATDESCRIPTOR* descriptor) {
  DescribeEntry entry = OpenGlEntry<DescribeEntry>("wglDescribePixelFormat");
  return entry != nullptr ? entry(dc, format, bytes, descriptor) : 0;
}

GDIAPI BOOL WINAPI SwapBuffers(HDC dc) {
  if (cachedSwapBuffers == nullptr) cachedSwapBuffers = OpenGlEntry<SwapEntry>("wglSwapBuffers");
  return cachedSwapBuffers != nullptr ? cachedSwapBuffers(dc) : FALSE;
}

// The module definition gives the target's second names; the host library
// exports them as symbols of their own on the same code.
#if !defined(_WIN32)
GDIAPI BOOL WINAPI GdiSetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*)
    __attribute__((alias("SetPixelFormat")));
GDIAPI int WINAPI GdiDescribePixelFormat(HDC, int, UINT, PIXELFORMATDESCRIPTOR*)
    __attribute__((alias("DescribePixelFormat")));
GDIAPI BOOL WINAPI GdiSwapBuffers(HDC) __attribute__((alias("SwapBuffers")));
#endif
