/*
 * Answers metrics, character set and face name queries straight from the bytes of the font
 * selected into the DC. SelectedFontData resolves the handle for the exported calls, which turn
 * its null into their own failure values. FillTextMetrics works on a bare header and needs no DC.
 */
#include "text/text_metrics.h"

#include "dc/device_context.h"
#include "dc/records/font_object.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

namespace {

// The selected font's data, or null for a non-DC, no font or no data.
const uint8_t* SelectedFontData(HDC handle) {
  const DeviceContext* dc = CheckedDc(handle);
  const FontObject* font = dc != nullptr ? HeldFont(dc->hFont) : nullptr;
  return font != nullptr ? font->pFontData : nullptr;
}

}  // namespace

BOOL FillTextMetrics(const uint8_t* header, TEXTMETRICA* tm) {
  // Members not set below, tmAscent for one, read as zero.
  RtlZeroMemory(tm, sizeof(TEXTMETRICA));
  tm->tmHeight = ReadWord(header, kFntPixHeight);
  tm->tmAveCharWidth = ReadWord(header, kFntAvgWidth);
  tm->tmWeight = ReadWord(header, kFntWeight);
  tm->tmPitchAndFamily = header[kFntPitchAndFamily];
  tm->tmCharSet = header[kFntCharSet];
  return TRUE;
}

GDIAPI BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
  const uint8_t* data = SelectedFontData(dc);
  if (data == nullptr || tm == nullptr) return FALSE;
  return FillTextMetrics(data, tm);
}

GDIAPI int WINAPI GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, DWORD) {
  const uint8_t* data = SelectedFontData(dc);
  if (data == nullptr) return DEFAULT_CHARSET;
  if (signature != nullptr) RtlZeroMemory(signature, sizeof(FONTSIGNATURE));
  return data[kFntCharSet];
}

GDIAPI int WINAPI GetTextCharset(HDC dc) { return GetTextCharsetInfo(dc, nullptr, 0); }

GDIAPI int WINAPI GetTextFaceA(HDC dc, int size, LPSTR buffer) {
  const uint8_t* data = SelectedFontData(dc);
  if (data == nullptr) return 0;
  const uint32_t face = ReadDword(data, kFntFace);
  const uint32_t length = face == 0 ? 0 : BoundedNameLength(data, FontDataLength(data), face);
  // The name is copied whole with its NUL or not at all: a length of 6 needs a size of 7. The
  // result is the length without the NUL either way, so a call with a null buffer measures the
  // name.
  if (buffer != nullptr && size > 0 && static_cast<uint32_t>(size) > length) {
    if (length > 0) RtlMoveMemory(buffer, data + face, length);
    buffer[length] = 0;
  }
  return static_cast<int>(length);
}
