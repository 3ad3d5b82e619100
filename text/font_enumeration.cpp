/*
 * Reports loaded fonts to a callback by walking FontList in load order. Only directory nodes cause
 * a call, with metrics taken from the copy of the font header inside the directory.
 */
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"
#include "text/text_metrics.h"

namespace {

static_assert(sizeof(ENUMLOGFONTA) == 156, "ENUMLOGFONTA layout");

// The metrics of a directory's first entry; fields the directory is too
// short to hold read as 0.
void DirectoryMetrics(const FontResourceNode* directory, TEXTMETRICA* tm) {
  uint8_t header[kDirectoryEntryHeaderSize] = {};
  const uint32_t length = directory->length;
  // Guards against wrapping when the directory is shorter than its 4-byte prefix. A length of 50
  // leaves 46 bytes to copy, and the other 63 stay 0.
  const uint32_t available = length > kDirectoryEntryOffset ? length - kDirectoryEntryOffset : 0;
  const uint32_t n = available < kDirectoryEntryHeaderSize ? available : kDirectoryEntryHeaderSize;
  RtlMoveMemory(header, NodeBytes(directory) + kDirectoryEntryOffset, n);
  FillTextMetrics(header, tm);
}

}  // namespace

GDIAPI int WINAPI EnumFontFamiliesA(HDC, LPCSTR, FONTENUMPROCA callback, LPARAM value) {
  int result = 0;
  if (callback == nullptr) return result;
  for (const FontResourceNode* node = FontList; node != nullptr; node = node->next) {
    if (node->type != kResourceFontDirectory) continue;
    ENUMLOGFONTA logFont;
    // Cleared for each directory, so nothing a callback writes here carries over to the next call.
    RtlZeroMemory(&logFont, sizeof(logFont));
    TEXTMETRICA tm;
    DirectoryMetrics(node, &tm);
    result = callback(&logFont.elfLogFont, &tm, RASTER_FONTTYPE, value);
  }
  return result;
}

GDIAPI int WINAPI EnumFontFamiliesExA(HDC, LOGFONTA*, FONTENUMPROCA, LPARAM, DWORD) { return 0; }
