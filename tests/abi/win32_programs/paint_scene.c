/* An ordinary GDI painting routine in C, written for <windows.h>: fonts by
 * their unsuffixed names, a font enumeration callback, colour macros,
 * stock objects and the usual casts of SelectObject's answer. */
#include <windows.h>
#include <string.h>

/* Carried through the enumeration's LPARAM, so the callback needs no globals. firstFace has the
   LF_FACESIZE length of lfFaceName, so any face name copied from a LOGFONT fits. */
typedef struct {
  int families;
  char firstFace[LF_FACESIZE];
} FontCount;

/* Called once per font family. It counts raster families only, and its nonzero answer keeps the
   enumeration going, where 0 would end it early. */
static int CALLBACK CountFamily(const LOGFONT* logFont, const TEXTMETRIC* metrics, DWORD type,
                                LPARAM data) {
  FontCount* count = (FontCount*)data;
  (void)metrics;
  if (type & RASTER_FONTTYPE) {
    /* The post-increment compares the old count, so the name is copied for the first raster family
       only while later ones still raise the count. */
    if (count->families++ == 0) strcpy(count->firstFace, logFont->lfFaceName);
  }
  return 1;
}

/* The em square of an outline font; 0 for a raster font. */
static UINT EmSquareOf(HDC dc) {
  OUTLINETEXTMETRIC outline;
  outline.otmSize = sizeof(outline);
  return GetOutlineTextMetrics(dc, sizeof(outline), &outline) != 0 ? outline.otmEMSquare : 0;
}

/* Measures with whatever font is selected and draws the line with the selected pen. The background
   mode, text colour, alignment and current position stay changed in the DC afterwards. */
static void DrawUnderlinedLabel(HDC dc, int x, int y, const char* text) {
  SIZE extent;
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  GetTextExtentPoint32(dc, text, (int)strlen(text), &extent);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  /* An outline font reports a nonzero em square and is placed by its baseline; a raster font is
     placed by its top left corner. */
  SetTextAlign(dc, EmSquareOf(dc) != 0 ? TA_BASELINE : TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOut(dc, x, y + tm.tmExternalLeading, text, (int)strlen(text));
  MoveToEx(dc, x, y + extent.cy, NULL);
  /* LineTo leaves out its end point, so the line covers x to x + extent.cx - 1. */
  LineTo(dc, x + extent.cx, y + extent.cy);
}

/* Answers with the number of raster families seen, so 0 means either that the font file was not
   added or that no such family was found. */
int PaintScene(HDC dc, const char* fontFile) {
  FontCount count = {0, ""};
  LOGFONT lf;
  HFONT font, oldFont;
  HBRUSH brush, oldBrush;
  HPEN pen, oldPen;
  RECT box = {10, 10, 110, 60};
  POINT triangle[3] = {{120, 60}, {160, 10}, {200, 60}};
  COLORREF sky = RGB(40, 80, 160);
  BITMAP bm;
  HBITMAP bitmap;

  if (AddFontResource(fontFile) == 0) return 0;
  EnumFontFamilies(dc, NULL, (FONTENUMPROC)CountFamily, (LPARAM)&count);

  memset(&lf, 0, sizeof(lf));
  /* A negative height asks for a character height of 12 units, without internal leading; the
     positive 20 in the fallback below is a cell height. */
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  strcpy(lf.lfFaceName, count.firstFace);
  font = CreateFontIndirect(&lf);
  if (font == NULL) {
    font = CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      VARIABLE_PITCH | FF_SWISS, "System");
  }

  /* PALETTERGB sets the top byte to 2, turning 0x00A05028 into 0x02A05028, which asks for a
     palette match of the same colour. */
  brush = CreateSolidBrush(PALETTERGB(GetRValue(sky), GetGValue(sky), GetBValue(sky)));
  oldBrush = (HBRUSH)SelectObject(dc, brush);
  pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  oldPen = (HPEN)SelectObject(dc, pen);
  oldFont = (HFONT)SelectObject(dc, font);

  /* Right and bottom are excluded: the outline runs along columns 10 and 109 and rows 10 and 59. */
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  Polygon(dc, triangle, sizeof(triangle) / sizeof(triangle[0]));
  SetPixel(dc, 5, 5, PALETTEINDEX(3));
  DrawUnderlinedLabel(dc, box.left + 4, box.top + 4, "Hello, GDI");

  bitmap = (HBITMAP)GetCurrentObject(dc, OBJ_BITMAP);
  if (GetObject(bitmap, sizeof(bm), &bm) == 0) bm.bmWidth = 0;

  /* The old objects go back first, because an object should not be deleted while a DC still has it
     selected. */
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
  return count.families;
}
