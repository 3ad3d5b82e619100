/*
 * Creates font objects from a logical font description. CreateFontA packs its arguments into a
 * LOGFONTA and passes it to CreateFontIndirectA, which has MatchFont choose the data and stores
 * the pointer in a new tagged record. The record borrows bytes inside a FontList node, so they are
 * valid only until the list is released.
 */
#include "dc/records/font_object.h"

#include "dc/records/object_tags.h"
#include "exports/gdi32.h"
#include "runtime/private_heap.h"
#include "text/fonts/font_matching.h"

GDIAPI HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logFont) {
  if (logFont == nullptr) return nullptr;
  // Matching comes before allocation, so a request without a match has no record to free.
  const uint8_t* data = MatchFont(logFont);
  if (data == nullptr) return nullptr;
  auto* font = static_cast<FontObject*>(AllocRecord(sizeof(FontObject), kObjectRecord));
  if (font == nullptr) return nullptr;
  font->tag = kTagFont;
  font->pFontData = data;
  return font;
}

GDIAPI HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                                DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                                DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName != nullptr) {
    // Copies at most 31 characters; the zeroed structure supplies the terminating NUL.
    for (int i = 0; i < LF_FACESIZE - 1 && faceName[i] != 0; ++i) lf.lfFaceName[i] = faceName[i];
  }
  return CreateFontIndirectA(&lf);
}
