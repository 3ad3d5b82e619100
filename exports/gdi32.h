// The interface of the module: every exported function with its Win32
// signature, and the Win32 constants they take. Nothing internal.
#pragma once

#include "platform/win32.h"

// Per-DC drawing attributes: colours, mix and background modes, text
// alignment and the modes that are only stored.
#define TRANSPARENT 1
#define OPAQUE 2
#define R2_COPYPEN 13
#define MM_TEXT 1
#define GM_COMPATIBLE 1

GDIAPI int WINAPI GetROP2(HDC dc);
GDIAPI int WINAPI SetROP2(HDC dc, int mode);
GDIAPI int WINAPI GetMapMode(HDC dc);
GDIAPI int WINAPI SetMapMode(HDC dc, int mode);
GDIAPI int WINAPI GetGraphicsMode(HDC dc);
GDIAPI int WINAPI SetGraphicsMode(HDC dc, int mode);
GDIAPI int WINAPI SetBkMode(HDC dc, int mode);
GDIAPI int WINAPI SetStretchBltMode(HDC dc, int mode);
GDIAPI COLORREF WINAPI GetBkColor(HDC dc);
GDIAPI COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
GDIAPI COLORREF WINAPI GetTextColor(HDC dc);
GDIAPI COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
GDIAPI UINT WINAPI GetTextAlign(HDC dc);
GDIAPI UINT WINAPI SetTextAlign(HDC dc, UINT align);

// Brushes: solid and pattern brushes, and the DC brush colour.
GDIAPI HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
GDIAPI HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
GDIAPI COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF colour);
GDIAPI COLORREF WINAPI GetDCBrushColor(HDC dc);

// Making display DCs and memory DCs: whole-record copies of the screen DC
// or of another DC.
GDIAPI HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
GDIAPI HDC WINAPI CreateCompatibleDC(HDC dc);

// Deleting a DC, and what a DC's device can do.
GDIAPI BOOL WINAPI DeleteDC(HDC dc);
GDIAPI int WINAPI GetDeviceCaps(HDC dc, int index);

// Exports that exist for callers and change nothing: escapes, batching,
// bitmap dimensions and gamma ramps.
GDIAPI int WINAPI ExtEscape(HDC dc, int escape, int inputSize, LPCSTR input, int outputSize,
                            LPSTR output);
GDIAPI BOOL WINAPI GdiFlush();
GDIAPI DWORD WINAPI GdiSetBatchLimit(DWORD limit);
GDIAPI BOOL WINAPI GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);
GDIAPI BOOL WINAPI SetBitmapDimensionEx(HBITMAP bitmap, int cx, int cy, SIZE* old);
GDIAPI BOOL WINAPI GetDeviceGammaRamp(HDC dc, LPVOID ramp);
GDIAPI BOOL WINAPI SetDeviceGammaRamp(HDC dc, LPVOID ramp);

// The operations that work on any object handle.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

GDIAPI DWORD WINAPI GetObjectType(HGDIOBJ handle);
GDIAPI BOOL WINAPI DeleteObject(HGDIOBJ handle);
GDIAPI BOOL WINAPI UnrealizeObject(HGDIOBJ handle);

// Describing an object in the caller's Win32 record.
GDIAPI int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);

// Pens: every pen is solid and one pixel wide.
GDIAPI HPEN WINAPI CreatePen(int style, int width, COLORREF colour);
GDIAPI HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                                const DWORD* styles);
GDIAPI COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF colour);
GDIAPI COLORREF WINAPI GetDCPenColor(HDC dc);

// A stack of whole-record copies of a DC, numbered 1 (oldest) to the depth.
GDIAPI int WINAPI SaveDC(HDC dc);
GDIAPI BOOL WINAPI RestoreDC(HDC dc, int state);

// Putting bitmaps, brushes, pens and fonts into a DC and reading the
// selection back.
GDIAPI HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
GDIAPI HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);

// The predefined brushes, pens, fonts and palette; they are never freed.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

GDIAPI HGDIOBJ WINAPI GetStockObject(int index);

// The clip operations: every DC is clipped by exactly one rectangle, in
// device coordinates.
GDIAPI int WINAPI SelectClipRgn(HDC dc, HRGN region);
GDIAPI int WINAPI GetClipRgn(HDC dc, HRGN region);
GDIAPI int WINAPI OffsetClipRgn(HDC dc, int dx, int dy);
GDIAPI int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
GDIAPI int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
GDIAPI int WINAPI GetClipBox(HDC dc, RECT* out);

// The DC origin within the surface, the viewport and window origins and
// extents, and the refused transforms.
GDIAPI BOOL WINAPI SetDCOrgEx(HDC dc, int x, int y);
GDIAPI void WINAPI _SetDCBitPtr(HDC dc, void* bits);
GDIAPI BOOL WINAPI GetDCOrgEx(HDC dc, POINT* origin);
GDIAPI BOOL WINAPI GetViewportOrgEx(HDC dc, POINT* origin);
GDIAPI BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
GDIAPI BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
GDIAPI BOOL WINAPI GetViewportExtEx(HDC dc, SIZE* extent);
GDIAPI BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, SIZE* old);
GDIAPI BOOL WINAPI GetWindowOrgEx(HDC dc, POINT* origin);
GDIAPI BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
GDIAPI BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old);
GDIAPI BOOL WINAPI GetWindowExtEx(HDC dc, SIZE* extent);
GDIAPI BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, SIZE* old);
GDIAPI BOOL WINAPI GetWorldTransform(HDC dc, XFORM* transform);
GDIAPI BOOL WINAPI SetWorldTransform(HDC dc, const XFORM* transform);
GDIAPI BOOL WINAPI ModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode);
GDIAPI BOOL WINAPI DPtoLP(HDC dc, POINT* points, int count);

// Filled polygons and rectangles: the interior as a fan of triangles from
// the first point in the brush's pixel, then the closed outline in the pen's
// colour. The curved shapes and the flood fill are accepted and draw nothing.
GDIAPI BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
GDIAPI BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
GDIAPI BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF colour);
GDIAPI BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
GDIAPI BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart,
                       int xEnd, int yEnd);
GDIAPI BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xRadial1,
                       int yRadial1, int xRadial2, int yRadial2);

// The current position and one-pixel solid lines drawn from it.
GDIAPI BOOL WINAPI MoveToEx(HDC dc, int x, int y, POINT* old);
GDIAPI BOOL WINAPI GetCurrentPositionEx(HDC dc, POINT* position);
GDIAPI BOOL WINAPI LineTo(HDC dc, int x, int y);
GDIAPI BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
GDIAPI BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);

// Making rectangular regions, also from region data.
GDIAPI HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
GDIAPI HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
GDIAPI HRGN WINAPI ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data);

// Painting a region's rectangle with the DC's brush or with another one.
GDIAPI BOOL WINAPI PaintRgn(HDC dc, HRGN region);
GDIAPI BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);

// Moving a region, reading its box and its data; combining is refused.
GDIAPI int WINAPI OffsetRgn(HRGN region, int dx, int dy);
GDIAPI int WINAPI GetRgnBox(HRGN region, RECT* out);
GDIAPI DWORD WINAPI GetRegionData(HRGN region, DWORD size, RGNDATA* data);
GDIAPI int WINAPI CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);

// Pixel-format and buffer-swap calls, passed on unchanged to an OpenGL32
// module that the process has already loaded.
GDIAPI int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI int WINAPI GetPixelFormat(HDC dc);
GDIAPI BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes,
                                      PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI BOOL WINAPI SwapBuffers(HDC dc);
// Second names of the same three entry points.
GDIAPI BOOL WINAPI GdiSetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI int WINAPI GdiDescribePixelFormat(HDC dc, int format, UINT bytes,
                                         PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI BOOL WINAPI GdiSwapBuffers(HDC dc);

// Palette selection, realization into the hardware palette or a bitmap's
// colour table, and the system palette.
GDIAPI HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
GDIAPI UINT WINAPI RealizePalette(HDC dc);
GDIAPI UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT entries,
                                           PALETTEENTRY* destination);
GDIAPI UINT WINAPI SetSystemPaletteUse(HDC dc, UINT use);
GDIAPI UINT WINAPI GetSystemPaletteUse(HDC dc);
GDIAPI BOOL WINAPI UpdateColors(HDC dc);

// Palette objects: creation, editing, animation and the nearest-colour search.
GDIAPI HPALETTE WINAPI CreatePalette(const LOGPALETTE* logPalette);
GDIAPI BOOL WINAPI ResizePalette(HPALETTE palette, UINT entries);
GDIAPI UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT entries,
                                     const PALETTEENTRY* source);
GDIAPI UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT entries,
                                     PALETTEENTRY* destination);
GDIAPI BOOL WINAPI AnimatePalette(HPALETTE palette, UINT start, UINT entries,
                                  const PALETTEENTRY* source);
GDIAPI UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
GDIAPI COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour);

// Block transfers between DC surfaces, converting between pixel formats.
GDIAPI BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                          int ySrc, DWORD rop);
GDIAPI BOOL WINAPI MaskBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                           int ySrc, HBITMAP mask, int xMask, int yMask, DWORD rop);

// Moving a bitmap's bits, in its own format and storage order, to and from a
// caller's buffer.
GDIAPI int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT first, UINT rows, LPVOID buffer,
                            BITMAPINFO* info, UINT use);
GDIAPI int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT first, UINT rows, const void* buffer,
                            const BITMAPINFO* info, UINT use);
GDIAPI LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID buffer);
GDIAPI LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* buffer);

// Reading and writing the colour table of the bitmap selected into a DC.
GDIAPI UINT WINAPI GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* table);
GDIAPI UINT WINAPI SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* table);

// The operations that make bitmaps: each is one heap block holding the
// record and its packed DIB.
GDIAPI HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitCount,
                                   const void* bits);
GDIAPI HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
GDIAPI HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                     const void* initBits, const BITMAPINFO* info, UINT use);
GDIAPI HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT use, void** bitsOut,
                                       HANDLE section, DWORD offset);

// Rectangle fills with the selected brush.
GDIAPI BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// Single pixels: reading and writing one device pixel at a logical point.
GDIAPI COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);
GDIAPI COLORREF WINAPI GetPixel(HDC dc, int x, int y);

// Stretching and device-independent transfers: present, drawing nothing.
GDIAPI BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                              int ySrc, int srcWidth, int srcHeight, DWORD rop);
GDIAPI int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc,
                                int srcWidth, int srcHeight, const void* bits,
                                const BITMAPINFO* info, UINT usage, DWORD rop);
GDIAPI int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc,
                                    int ySrc, UINT startScan, UINT scanLines, const void* bits,
                                    const BITMAPINFO* info, UINT usage);

// Loading raster fonts from font resource files.
// Appends every font-directory and font resource of the file to the font
// list; returns the number of directories added.
GDIAPI int WINAPI AddFontResourceA(LPCSTR path);

// Enumeration of the loaded font families.
// Calls back once per loaded font directory; returns the last callback result.
GDIAPI int WINAPI EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROCA callback, LPARAM value);
// Never calls back: no font is described by extended attributes.
GDIAPI int WINAPI EnumFontFamiliesExA(HDC dc, LOGFONTA* logFont, FONTENUMPROCA callback,
                                      LPARAM value, DWORD flags);

// Font objects: a handle to one raster font loaded into the font list (or to
// a stock font's data), created by matching a face name and a height.
GDIAPI HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logFont);
GDIAPI HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                                DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                                DWORD pitchAndFamily, LPCSTR faceName);

// Advance widths and string extents in the DC's raster font.
GDIAPI BOOL WINAPI GetCharWidthA(HDC dc, UINT first, UINT last, INT* widths);
GDIAPI BOOL WINAPI GetCharWidthW(HDC dc, UINT first, UINT last, INT* widths);
GDIAPI BOOL WINAPI GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);
GDIAPI BOOL WINAPI GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* widths);
GDIAPI BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size);
GDIAPI BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);

// Metrics and descriptions of the font selected into a DC.
GDIAPI BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
GDIAPI int WINAPI GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, DWORD flags);
GDIAPI int WINAPI GetTextCharset(HDC dc);
GDIAPI int WINAPI GetTextFaceA(HDC dc, int size, LPSTR buffer);

// Drawing strings in the DC's raster font: glyphs copied into the surface
// in the text and background pixels, from the reference point as the top
// left of the first character cell.
GDIAPI BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
GDIAPI BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
GDIAPI BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                               UINT count, const INT* spacing);
GDIAPI BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                               UINT count, const INT* spacing);

// Font queries that describe outline fonts; raster fonts answer them with
// fixed failure values.
GDIAPI UINT WINAPI GetOutlineTextMetricsA(HDC dc, UINT size, void* metrics);
GDIAPI DWORD WINAPI GetGlyphOutlineA(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics,
                                     DWORD size, LPVOID buffer, const MAT2* matrix);
GDIAPI DWORD WINAPI GetGlyphOutlineW(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics,
                                     DWORD size, LPVOID buffer, const MAT2* matrix);
GDIAPI DWORD WINAPI GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer, DWORD size);
GDIAPI BOOL WINAPI TranslateCharsetInfo(DWORD* source, CHARSETINFO* info, DWORD flags);

// Region kinds, region data and the modes of combining regions.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define RDH_RECTANGLES 1u
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Raster operations, pen styles, character sets and palette entry flags.
#define SRCCOPY 0x00CC0020u
#define PATCOPY 0x00F00021u
#define PS_SOLID 0
#define DEFAULT_CHARSET 1
#define OEM_CHARSET 255
#define PC_RESERVED 0x01
