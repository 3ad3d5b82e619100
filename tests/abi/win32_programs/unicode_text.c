/* A UNICODE build: the unsuffixed text calls take wide strings; the calls
 * with only an A form are named with it. */
#include <windows.h>

BOOL DrawWideLabel(HDC dc, int x, int y) {
  static const WCHAR label[] = {'P', 'r', 'i', 'v', 'e', 't', 0x0451, 0};
  const int length = (int)(sizeof(label) / sizeof(label[0])) - 1;
  SIZE extent;
  INT widths[2];
  HFONT font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "Fixed");
  HGDIOBJ old = SelectObject(dc, font);
  BOOL drawn = GetTextExtentPoint32(dc, label, length, &extent) &&
               GetCharWidth(dc, 'P', 'Q', widths) &&
               ExtTextOut(dc, x, y, ETO_OPAQUE, NULL, label, (UINT)length, NULL) &&
               TextOut(dc, x, y + extent.cy, label, length);
  SelectObject(dc, old);
  DeleteObject(font);
  return drawn;
}
