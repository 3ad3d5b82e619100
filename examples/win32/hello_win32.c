/* The hello scene as a Win32 program would draw it: compiled by MinGW-w64
 * against its own <windows.h> and linked with GDI32.DLL's import library,
 * no C runtime. It is built as a DLL so that the PE loader can run it on
 * Linux: DrawHello draws on the screen of the current mode; the program
 * that loads it sets the mode and saves the screen. */
#include <windows.h>

enum { kBitmapSize = 64 };

BOOL WINAPI HelloEntry(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  (void)reason;
  (void)reserved;
  return TRUE;
}

static HBITMAP MakeGradient(HDC dc) {
  BITMAPINFO info;
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kBitmapSize;
  info.bmiHeader.biHeight = -kBitmapSize;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = 0;
  info.bmiHeader.biXPelsPerMeter = 0;
  info.bmiHeader.biYPelsPerMeter = 0;
  info.bmiHeader.biClrUsed = 0;
  info.bmiHeader.biClrImportant = 0;
  void* bits = NULL;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  if (bitmap == NULL) return NULL;
  DWORD* pixels = (DWORD*)bits;
  for (DWORD y = 0; y < kBitmapSize; ++y) {
    for (DWORD x = 0; x < kBitmapSize; ++x) {
      pixels[y * kBitmapSize + x] = (x * 4) << 16 | (y * 4) << 8 | 0x80;
    }
  }
  return bitmap;
}

__declspec(dllexport) BOOL WINAPI DrawHello(void) {
  HDC screen = CreateDCA("DISPLAY", NULL, NULL, NULL);
  if (screen == NULL) return FALSE;

  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  HGDIOBJ oldBrush = SelectObject(screen, brush);
  Rectangle(screen, 20, 20, 140, 100);

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(screen, pen);
  MoveToEx(screen, 10, 190, NULL);
  LineTo(screen, 310, 110);

  HBITMAP gradient = MakeGradient(screen);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ oldBitmap = SelectObject(memory, gradient);
  const BOOL copied = BitBlt(screen, 200, 20, kBitmapSize, kBitmapSize, memory, 0, 0, SRCCOPY);

  SetTextColor(screen, RGB(255, 255, 0));
  SetBkMode(screen, TRANSPARENT);
  const BOOL written = TextOutA(screen, 20, 130, "Hello from flatgdi", 18);

  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(gradient);
  SelectObject(screen, oldPen);
  SelectObject(screen, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteDC(screen);
  return copied && written;
}
