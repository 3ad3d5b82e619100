// An ordinary GDI routine in C++, written for <windows.h>: a .BMP file in
// memory shown through a DIB section and a memory DC, with a logical
// palette made from its colour table.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// LOGPALETTE already holds one entry, so the buffer has one to spare: 256 colours take 8 + 1024
// bytes. CreatePalette copies the entries, which lets the buffer go on return.
HPALETTE PaletteOf(const RGBQUAD* colours, int count) {
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    // Copied field by field because an RGBQUAD stores blue first and a PALETTEENTRY red first; a
    // block copy would swap the two.
    palette->palPalEntry[i].peRed = colours[i].rgbRed;
    palette->palPalEntry[i].peGreen = colours[i].rgbGreen;
    palette->palPalEntry[i].peBlue = colours[i].rgbBlue;
    palette->palPalEntry[i].peFlags = PC_NOCOLLAPSE;
  }
  return CreatePalette(palette);
}

}  // namespace

// Answers with the result of BitBlt, or FALSE when a header check or the creation of the section
// fails. The caller keeps ownership of the file bytes, which are only read.
extern "C" BOOL ShowBitmapFile(HDC dc, const BYTE* file, DWORD size, int x, int y) {
  // Both headers must be present before either is read: 14 + 40 = 54 bytes.
  if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return FALSE;
  BITMAPFILEHEADER fileHeader;
  std::memcpy(&fileHeader, file, sizeof(fileHeader));
  // The file starts with the letters B and M, read as a little-endian word. Requiring bfOffBits
  // below size also keeps the unsigned size - bfOffBits further down from wrapping.
  if (fileHeader.bfType != 0x4D42 || fileHeader.bfOffBits >= size) return FALSE;
  const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(file + sizeof(BITMAPFILEHEADER));
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biCompression != BI_RGB) return FALSE;

  HPALETTE palette = nullptr;
  HPALETTE oldPalette = nullptr;
  if (header.biBitCount <= 8) {
    // Zero colours used means a full table for the depth: 16 entries at 4 bits, 256 at 8.
    const int colours = header.biClrUsed != 0 ? static_cast<int>(header.biClrUsed) : 1 << header.biBitCount;
    palette = PaletteOf(info->bmiColors, colours);
    oldPalette = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }

  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section == nullptr) return FALSE;
  // A negative height marks a top-down bitmap; the copy needs the plain number of rows.
  const LONG rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
  // words, so 32 bytes.
  const DWORD stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
  // The smaller length ends the read at the end of the file when its pixel data is cut short.
  std::memcpy(bits, file + fileHeader.bfOffBits, std::min<DWORD>(stride * rows, size - fileHeader.bfOffBits));

  HDC memory = CreateCompatibleDC(dc);
  HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(memory, section));
  DIBSECTION description;
  GetObject(section, sizeof(description), &description);
  const BOOL shown = BitBlt(dc, x, y, description.dsBm.bmWidth, description.dsBm.bmHeight, memory, 0,
                            0, SRCCOPY);
  // The section must leave the memory DC before it is deleted, and likewise the palette below must
  // leave the caller's DC.
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(section);
  if (palette != nullptr) {
    SelectPalette(dc, oldPalette, FALSE);
    DeleteObject(palette);
  }
  return shown;
}
