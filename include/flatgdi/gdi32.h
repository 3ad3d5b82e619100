/* flatgdi: the graphics device interface exported by GDI32.DLL and by the
 * host build libgdi32.so. One include gives the whole interface, in C99 or
 * C++: the Win32 types and records in their published 32-bit layouts, the
 * constants the calls take and answer, and the 148 exported functions with
 * their Win32 signatures and the standard calling convention.
 *
 * It stands in for the GDI half of <windows.h>: GDI code written for that
 * header compiles against this one unchanged, with the names without A or W
 * (TextOut for TextOutA, LOGFONT for LOGFONTA, and so on; the W forms of
 * the text calls when UNICODE is defined), CALLBACK and the colour macros.
 * The base services' half (TCHAR, TEXT, lstrlen, MulDiv, windows and
 * messages) is not here. A Win32 program may equally include the
 * platform's <windows.h> and link against GDI32.DLL unchanged: the layouts
 * and values here are the published ones. docs/api.md says what each call
 * does in this library. */
#ifndef FLATGDI_GDI32_H
#define FLATGDI_GDI32_H

/* The library's version. The build takes its version from these lines. */
#define FLATGDI_VERSION_MAJOR 1
/* Minor and patch must stay below 100, or the combined number becomes ambiguous: 1.100.0 would
   give 20000, the same as 2.0.0. */
#define FLATGDI_VERSION_MINOR 1
#define FLATGDI_VERSION_PATCH 0
/* A literal of its own, not built from the three numbers, so a version change has to touch it as
   well. The combined number for these values is 10100. */
#define FLATGDI_VERSION_STRING "1.1.0"
/* One number that grows with every release: 10000 x major + 100 x minor + patch. */
#define FLATGDI_VERSION_NUMBER \
  (FLATGDI_VERSION_MAJOR * 10000 + FLATGDI_VERSION_MINOR * 100 + FLATGDI_VERSION_PATCH)

#include <stddef.h>
#include <stdint.h>

#if !defined(__i386__) && !defined(_M_IX86)
#error "flatgdi is a 32-bit x86 library: compile with -m32, or with an i686 compiler"
#endif

#ifndef WINAPI
#if defined(_MSC_VER)
/* Under this convention the called function removes its arguments from the stack. A caller
   compiled with another convention would leave the stack pointer off by the size of the arguments. */
#define WINAPI __stdcall
#else
/* The same convention in the spelling that GCC and Clang accept. The #ifndef around it keeps a
   WINAPI that an earlier header has defined. */
#define WINAPI __attribute__((stdcall))
#endif
#endif

#ifndef CALLBACK
/* A function handed to the library, such as a FONTENUMPROCA, has to be declared with this, because
   the library calls it as a standard call. */
#define CALLBACK WINAPI
#endif
#ifndef APIENTRY
#define APIENTRY WINAPI
#endif
#ifndef CONST
#define CONST const
#endif

#ifdef __cplusplus
/* Turns off C++ name mangling, so that C and C++ callers link to the same symbol. It is applied to
   single declarations, which leaves the types and macros outside any extern block. */
#define FLATGDI_API extern "C"
#else
#define FLATGDI_API extern
#endif

/* Scalar types. */
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
/* LONG, INT and BOOL are all int32_t, so C++ sees a single type: overloads that differ in these
   alone clash, and pointers to them mix without a cast. */
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint32_t UINT;
typedef int32_t INT;
typedef float FLOAT;
/* Sixteen bits on either host. wchar_t has 32 bits on Linux, so an L"..." literal cannot be passed
   to a W call there. */
typedef uint16_t WCHAR;
typedef char CHAR;
typedef uint32_t COLORREF;
/* Wide enough for a pointer on this 32-bit target, which lets a caller pass the address of its own
   state through a callback. */
typedef int32_t LPARAM;
typedef void* LPVOID;
typedef void* PVOID;
typedef BOOL* LPBOOL;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef INT* LPINT;
typedef LONG* LPLONG;
typedef COLORREF* LPCOLORREF;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

/* Handles: the address of the record they name. */
typedef void* HANDLE;
/* All handle types are the same void*, so the compiler does not object when a font is passed where
   a brush or a DC is wanted. GetObjectType tells the kinds apart at run time. */
typedef void* HGDIOBJ;
typedef void* HDC;
typedef void* HBITMAP;
typedef void* HBRUSH;
typedef void* HPEN;
typedef void* HFONT;
typedef void* HPALETTE;
typedef void* HRGN;

#ifndef TRUE
/* A BOOL is a full 32-bit integer, so test an answer for non-zero rather than comparing it with
   TRUE. */
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* Colours. */
#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
/* The top byte of a COLORREF tells its kind: 0 for RGB, 1 for a palette index, 2 for PALETTERGB.
   The WORD cast keeps a large index out of that byte. PALETTEINDEX(216) is 0x010000D8. */
#define PALETTEINDEX(i) ((COLORREF)(0x01000000u | (WORD)(i)))
/* Red sits in the lowest byte, and the BYTE cast does the masking. RGB(0, 128, 255) is 0x00FF8000,
   from which these three macros take back 0, 128 and 255. */
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)((c) >> 8))
/* The cast also drops the kind byte, so the macro works on a PALETTERGB value too. On a
   PALETTEINDEX the three macros return pieces of the index, not a colour. */
#define GetBValue(c) ((BYTE)((c) >> 16))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
/* The index occupies the low 16 bits under a fixed marker: DIBINDEX(5) is 0x10FF0005. */
#define DIBINDEX(n) ((COLORREF)(0x10FF0000u | (WORD)(n)))
/* RGB leaves the top byte zero, so this value cannot be mistaken for a colour it made. Black is 0
   and is a valid answer, which is why zero cannot stand for failure. */
#define CLR_INVALID 0xFFFFFFFF
/* Calls that answer this return an unsigned type, so a test for less than zero would never hold;
   compare with the constant itself. */
#define GDI_ERROR 0xFFFFFFFF
/* Not null, so a plain null test takes it for a good handle. The intptr_t step widens -1 to the
   size of a pointer before the cast. */
#define HGDI_ERROR ((HANDLE)(intptr_t)-1)

/* Geometry. */
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;

/* Laid out like POINT, yet a distinct type, so one cannot be passed for the other without a cast. */
typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;

typedef struct tagRECT {
  LONG left;
  LONG top;
  /* By the Win32 convention right and bottom lie one past the last pixel, so the width is right -
     left: 20 to 140 covers 120 pixels. */
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

/* Colour tables and palettes. */
typedef struct tagRGBQUAD {
  /* Blue comes first, the reverse of COLORREF. Read as a little-endian DWORD, RGB(0, 128, 255) is
     0x000080FF here and 0x00FF8000 as a COLORREF, so casting one to the other swaps red and blue. */
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagRGBTRIPLE {
  /* Three bytes with no padding, so an array of these steps through packed 24-bit pixels. The
     padding that ends a DIB row is separate: five pixels take 15 bytes in a row of 16. */
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
} RGBTRIPLE;

typedef struct tagPALETTEENTRY {
  /* Red comes first, unlike in RGBQUAD, so entries cannot be copied between the two tables as raw
     bytes. The order matches a COLORREF, with peFlags in the place of its kind byte. */
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  /* Declared with one element but followed by palNumEntries of them in memory. Allocate
     sizeof(LOGPALETTE) + (n - 1) * sizeof(PALETTEENTRY): for 256 entries that is 8 + 1020 = 1028
     bytes. */
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

/* Opens the entry to AnimatePalette, which passes over entries that lack the flag. */
#define PC_RESERVED 0x01
/* The entry then holds no colour: its low word, peRed and peGreen together, is an index into the
   hardware palette. */
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

#define SYSPAL_ERROR 0
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2
#define SYSPAL_NOSTATIC256 3

/* Bitmaps and device-independent bitmaps. */
typedef struct tagBITMAPINFOHEADER {
  /* The header's own length, 40 bytes. Readers use it to tell this header from the 12-byte
     BITMAPCOREHEADER, so it has to be set before the record is passed on. */
  DWORD biSize;
  LONG biWidth;
  /* The sign gives the row order: positive means the bottom row is stored first, negative the top
     row first. A 64-row top-down image has -64 here. */
  LONG biHeight;
  WORD biPlanes;
  /* Together with the width this fixes the row length, which is rounded up to four bytes: ((width
     * bits + 31) / 32) * 4. Ten pixels at 24 bits take 30 bytes of data in a row of 32. */
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  /* Zero stands for the full table of the depth: 16 entries at 4 bits, 256 at 8 bits. */
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  /* The start of a longer table. An 8-bit image with a full table needs 40 + 256 * 4 = 1064 bytes,
     while sizeof(BITMAPINFO) is 44. With BI_BITFIELDS three DWORD colour masks stand here instead,
     and with DIB_PAL_COLORS an array of WORD indices. */
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagBITMAPCOREHEADER {
  DWORD bcSize;
  /* Width and height are unsigned 16-bit values, so this older header has no way to mark a
     top-down image. Its colour table is made of RGBTRIPLE, not RGBQUAD. */
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
} BITMAPCOREHEADER, *LPBITMAPCOREHEADER;

/* The header of a .BMP file, packed to 14 bytes as the file holds it. */
#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  /* Without the packing this field would be aligned to offset 4 instead of 2 and the record would
     grow to 16 bytes, so reading it straight from a file would give wrong values. */
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  /* Counted from the start of the file, not from the end of the headers. An 8-bit image with 256
     RGBQUAD entries has its pixels at 14 + 40 + 1024 = 1078. */
  DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  /* The distance in bytes from one row to the next, padding included. Step through rows with this
     value and not with the width times the pixel size. */
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagDIBSECTION {
  /* The plain BITMAP comes first, so the start of this record can be read as one. The sizes are 24
     bytes for BITMAP and 84 for the whole. */
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  /* The red, green and blue masks in that order; a 5-6-5 surface has 0xF800, 0x07E0 and 0x001F. */
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define BI_JPEG 4
#define BI_PNG 5
#define DIB_RGB_COLORS 0
/* The table then holds 16-bit indices into the palette selected in the DC, so its entries are two
   bytes wide and not four. */
#define DIB_PAL_COLORS 1
/* Without this flag CreateDIBitmap leaves the pixels unset and does not read the initial bits. */
#define CBM_INIT 0x04

/* Raster operations: BitBlt copies with SRCCOPY and PatBlt fills with
 * PATCOPY; the others are refused. */
#define SRCCOPY 0x00CC0020
/* Bits 16 to 23 are the truth table of the operation, built from pattern 0xF0, source 0xCC and
   destination 0xAA. Here 0xCC | 0xAA is 0xEE; SRCAND has 0xCC & 0xAA = 0x88 and SRCINVERT 0xCC ^
   0xAA = 0x66. */
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
/* The table byte 0xF0 is the pattern itself, so neither source nor destination affects the result.
   For the same reason PATINVERT has 0xF0 ^ 0xAA = 0x5A. */
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
#define NOMIRRORBITMAP 0x80000000
#define CAPTUREBLT 0x40000000
/* Packs two operations for MaskBlt: fore applies where the mask bit is 1, back where it is 0. The
   table byte of back moves to the top byte, so MAKEROP4(SRCCOPY, DSTINVERT) is 0x55CC0020. That
   byte is also where NOMIRRORBITMAP and CAPTUREBLT have their bits. */
#define MAKEROP4(fore, back) ((DWORD)((((DWORD)(back) << 8) & 0xFF000000u) | (DWORD)(fore)))

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
/* The STRETCH_ names are second names for the four modes above, so a switch cannot list both
   spellings. */
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define MAXSTRETCHBLTMODE 4

/* Brushes and pens. */
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  /* Its meaning follows lbStyle: an HS_ value for a hatched brush, a bitmap handle for a pattern
     brush. The handle fits because pointers have 32 bits on this target. */
  uint32_t lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGPEN {
  UINT lopnStyle;
  /* A POINT although a pen has one width: x holds it and y is not used. */
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8
#define BS_MONOPATTERN 9
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
/* A pen style packs four fields, each with its own mask. PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_DASH
   is 0x00010201, which splits into type 0x10000, join 0 (round), end cap 0x200 and style 1. */
#define PS_STYLE_MASK 0x0000000F
/* Round caps, round joins and cosmetic pens are zero, so they cannot be found by testing a bit.
   Mask the field first, then compare. */
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

/* Object types, stock objects. */
#define OBJ_PEN 1
/* The types count from 1, which leaves 0 free as the failure answer of GetObjectType.
   GetCurrentObject takes numbers from the same list. */
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13
#define OBJ_COLORSPACE 14

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
/* The numbering has no name for 9, so a table indexed by these constants has a hole between
   NULL_PEN and this font. */
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

/* DC attributes. */
#define TRANSPARENT 1
#define OPAQUE 2

/* Each value less one is a four-bit truth table with the pen as 1100 and the destination as 1010.
   R2_XORPEN is 7, so 6 or 0110, their exclusive or; R2_COPYPEN is 13, so 12 or 1100, the pen
   alone. */
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define R2_LAST 16

#define ALTERNATE 1
#define WINDING 2

#define MM_TEXT 1
/* In MM_TEXT a unit is a pixel and y grows downwards. From here to MM_TWIPS units are physical
   lengths and y grows upwards, so drawing below the origin needs negative y. */
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define MWT_IDENTITY 1
/* Points are row vectors, so a matrix multiplied on the left takes effect before the current
   transform, and one multiplied on the right after it. */
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
/* Contains the bit of TA_RIGHT, as TA_BASELINE contains that of TA_BOTTOM. Compare the masked
   value: (align & TA_CENTER) == TA_CENTER. TA_LEFT and TA_TOP are zero and cannot be tested as
   bits. */
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
/* The parts share no bits, so the sum equals their union: 24 + 6 + 1 + 256 = 287, or 0x11F. */
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)
#define VTA_BASELINE TA_BASELINE
/* For vertical text the axes change places, so the left and right names map to the bottom and top
   flags. */
#define VTA_LEFT TA_BOTTOM
#define VTA_RIGHT TA_TOP
#define VTA_CENTER TA_CENTER
#define VTA_BOTTOM TA_RIGHT
#define VTA_TOP TA_LEFT
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000
/* The spacing array then holds pairs of x and y steps, so it needs twice as many elements as there
   are characters. */
#define ETO_PDY 0x2000

/* GetDeviceCaps. */
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
/* HORZRES and VERTRES are in pixels; HORZSIZE and VERTSIZE above are in millimetres. */
#define HORZRES 8
#define VERTRES 10
/* Bits in a single plane; the colour depth is this times PLANES. */
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115
#define VREFRESH 116
#define DESKTOPVERTRES 117
/* The vertical size comes before the horizontal one here, the other way round from HORZRES and
   VERTRES. */
#define DESKTOPHORZRES 118
#define BLTALIGNMENT 119
/* The DT_ values answer TECHNOLOGY and form a plain enumeration, so compare them for equality. The
   RC_ values that follow are bits of the RASTERCAPS answer and are tested with &. */
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_GDI20_STATE 0x0020
#define RC_SAVEBITMAP 0x0040
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000
#define RC_OP_DX_OUTPUT 0x4000
#define RC_DEVBITS 0x8000

/* Regions and clipping. */
typedef struct _RGNDATAHEADER {
  /* The size of this header alone, 32 bytes, without the rectangles behind it. */
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
} RGNDATAHEADER;

typedef struct _RGNDATA {
  RGNDATAHEADER rdh;
  /* The RECTs start here at offset 32. Size the block from RGNDATAHEADER, since padding makes
     sizeof(RGNDATA) 36: three rectangles need 32 + 3 * 16 = 80 bytes. */
  char Buffer[1];
} RGNDATA, *PRGNDATA, *LPRGNDATA;

typedef struct tagXFORM {
  /* x' = x * eM11 + y * eM21 + eDx and y' = x * eM12 + y * eM22 + eDy. With both diagonal members
     2, eDx 10 and the rest 0, the point (3, 4) goes to (16, 8). */
  FLOAT eM11;
  FLOAT eM12;
  FLOAT eM21;
  FLOAT eM22;
  FLOAT eDx;
  FLOAT eDy;
} XFORM, *PXFORM, *LPXFORM;

/* A bare macro, so any identifier spelled ERROR later in an including source file turns into 0;
   enumerators of that name are the usual casualty. */
#define ERROR 0
/* An empty result is still a success and is non-zero, so a test against ERROR does not tell
   whether any area is left. */
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
/* The order of the operands matters here: the result is the first region without the second. */
#define RGN_DIFF 4
#define RGN_COPY 5
#define RGN_MIN RGN_AND
#define RGN_MAX RGN_COPY
#define RDH_RECTANGLES 1

#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

/* Fonts and text. */
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

typedef struct tagLOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  /* In tenths of a degree: 900 turns the text a quarter circle. */
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  /* The 32 bytes include the terminating zero, so a face name has at most 31 characters. */
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

typedef struct tagTEXTMETRICA {
  /* The sum of tmAscent and tmDescent: 10 above the baseline and 3 below make a 13-pixel cell. */
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  /* The last character is included and may be 255, so a loop over the range needs a counter wider
     than BYTE, or it wraps to 0 and does not end. */
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;

typedef struct tagNEWTEXTMETRICA {
  /* The members down to tmCharSet repeat TEXTMETRICA in the same order, so a pointer to this
     record can be read as one to the shorter record. A change to one has to be made in both. */
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICA, *PNEWTEXTMETRICA, *LPNEWTEXTMETRICA;

typedef struct tagENUMLOGFONTA {
  /* Comes first so that a pointer to the full record also serves as a LOGFONTA pointer, the type
     that a FONTENUMPROCA receives. */
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
} ENUMLOGFONTA, *LPENUMLOGFONTA;

typedef struct tagPANOSE {
  BYTE bFamilyType;
  BYTE bSerifStyle;
  BYTE bWeight;
  BYTE bProportion;
  BYTE bContrast;
  BYTE bStrokeVariation;
  BYTE bArmStyle;
  BYTE bLetterform;
  BYTE bMidline;
  BYTE bXHeight;
} PANOSE, *LPPANOSE;

/* What GetOutlineTextMetricsA would fill in; raster fonts have no outline,
 * so here it never does. */
typedef struct _OUTLINETEXTMETRICA {
  UINT otmSize;
  TEXTMETRICA otmTextMetrics;
  /* Puts the ten PANOSE bytes at offset 61; the compiler adds one more byte after them so that
     otmfsSelection lands on 72. */
  BYTE otmFiller;
  PANOSE otmPanoseNumber;
  UINT otmfsSelection;
  UINT otmfsType;
  int otmsCharSlopeRise;
  int otmsCharSlopeRun;
  int otmItalicAngle;
  UINT otmEMSquare;
  int otmAscent;
  int otmDescent;
  UINT otmLineGap;
  UINT otmsCapEmHeight;
  UINT otmsXHeight;
  RECT otmrcFontBox;
  int otmMacAscent;
  int otmMacDescent;
  UINT otmMacLineGap;
  UINT otmusMinimumPPEM;
  POINT otmptSubscriptSize;
  POINT otmptSubscriptOffset;
  POINT otmptSuperscriptSize;
  POINT otmptSuperscriptOffset;
  UINT otmsStrikeoutSize;
  int otmsStrikeoutPosition;
  int otmsUnderscoreSize;
  int otmsUnderscorePosition;
  /* The four name members are declared as pointers, but Win32 stores in them byte offsets from the
     start of the record. */
  char* otmpFamilyName;
  char* otmpFaceName;
  char* otmpStyleName;
  char* otmpFullName;
} OUTLINETEXTMETRICA, *POUTLINETEXTMETRICA, *LPOUTLINETEXTMETRICA;

/* A callback answers non-zero to go on and zero to stop the enumeration. The DWORD is the font
   type, the LPARAM the value the caller gave. */
typedef int(WINAPI* FONTENUMPROCA)(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM);

typedef struct _ABC {
  /* The advance of a character is A + B + C. A and C may be negative where a glyph overhangs its
     cell: -1, 8 and -1 advance by 6. B is unsigned, so cast it to int before comparing such a sum. */
  INT abcA;
  UINT abcB;
  INT abcC;
} ABC, *LPABC;

typedef struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
} FONTSIGNATURE, *LPFONTSIGNATURE;

typedef struct tagCHARSETINFO {
  UINT ciCharset;
  UINT ciACP;
  FONTSIGNATURE fs;
} CHARSETINFO, *LPCHARSETINFO;

typedef struct _FIXED {
  /* The fraction in units of 1/65536, stored before the whole part, so on x86 the pair reads as
     one 16.16 integer. 1.5 is value 1 with fract 0x8000; -0.5 is value -1 with fract 0x8000. */
  WORD fract;
  int16_t value;
} FIXED;

typedef struct _MAT2 {
  /* The identity has value 1 in eM11 and eM22 and zero elsewhere. A zero-filled MAT2 is therefore
     not the identity. */
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
} MAT2, *LPMAT2;

typedef struct _GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  int16_t gmCellIncX;
  int16_t gmCellIncY;
} GLYPHMETRICS, *LPGLYPHMETRICS;

#define ANSI_CHARSET 0
/* Not zero: a LOGFONTA that was merely cleared asks for ANSI_CHARSET, so the default has to be set
   by name. */
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define SHIFTJIS_CHARSET 128
/* The same number as HANGUL_CHARSET below, so both cannot be case labels in one switch. */
#define HANGEUL_CHARSET 129
#define HANGUL_CHARSET 129
#define JOHAB_CHARSET 130
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define OUT_SCREEN_OUTLINE_PRECIS 9
#define OUT_PS_ONLY_PRECIS 10
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_MASK 0xF
/* The low four bits, CLIP_MASK, hold a single mode; from here on the values are independent flags
   above it: 0x10, 0x20 and 0x80. */
#define CLIP_LH_ANGLES (1 << 4)
#define CLIP_TT_ALWAYS (2 << 4)
#define CLIP_EMBEDDED (8 << 4)
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define MONO_FONT 8
#define FF_DONTCARE 0x00
/* The family fills the high four bits and the pitch the low ones, so the two are combined with |:
   FF_MODERN | FIXED_PITCH is 0x31. */
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD 800
#define FW_HEAVY 900
#define FW_BLACK 900
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
/* Reversed from its name by Win32 convention: a set bit in tmPitchAndFamily means the font has
   variable pitch. */
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_BEZIER 3
#define GGO_GRAY2_BITMAP 4
#define GGO_GRAY4_BITMAP 5
#define GGO_GRAY8_BITMAP 6
/* A flag to be combined with one of the formats above; the character argument is then read as a
   glyph index. */
#define GGO_GLYPH_INDEX 0x0080
/* These say how TranslateCharsetInfo reads its first argument. For a character set or a code page
   the number itself is cast to the pointer type; for a signature it is a real address. */
#define TCI_SRCCHARSET 1
#define TCI_SRCCODEPAGE 2
#define TCI_SRCFONTSIG 3

/* Pixel formats, passed on to OpenGL32. */
typedef struct tagPIXELFORMATDESCRIPTOR {
  /* The record's own size, 40 bytes, to be filled in by the caller. */
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
} PIXELFORMATDESCRIPTOR, *LPPIXELFORMATDESCRIPTOR;

#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_NEED_PALETTE 0x00000080
#define PFD_NEED_SYSTEM_PALETTE 0x00000100
#define PFD_SWAP_EXCHANGE 0x00000200
#define PFD_SWAP_COPY 0x00000400
#define PFD_SWAP_LAYER_BUFFERS 0x00000800
#define PFD_GENERIC_ACCELERATED 0x00001000
#define PFD_DEPTH_DONTCARE 0x20000000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#define PFD_STEREO_DONTCARE 0x80000000
#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define PFD_OVERLAY_PLANE 1
/* Negative, while iLayerType is a BYTE: stored there it becomes 255, and comparing the member with
   this constant then fails. */
#define PFD_UNDERLAY_PLANE (-1)

/* Device contexts and capabilities. */
FLATGDI_API HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
/* A new memory DC starts with a one-pixel monochrome bitmap, so select a real one before drawing.
   It is released with DeleteDC, not DeleteObject. */
FLATGDI_API HDC WINAPI CreateCompatibleDC(HDC dc);
FLATGDI_API BOOL WINAPI DeleteDC(HDC dc);
FLATGDI_API int WINAPI GetDeviceCaps(HDC dc, int index);
FLATGDI_API int WINAPI ExtEscape(HDC dc, int escape, int inputSize, LPCSTR input, int outputSize,
                                 LPSTR output);
FLATGDI_API BOOL WINAPI GdiFlush(void);
FLATGDI_API DWORD WINAPI GdiSetBatchLimit(DWORD limit);
/* The untyped buffer stands for three tables of 256 WORDs, red, green and blue: 1536 bytes. */
FLATGDI_API BOOL WINAPI GetDeviceGammaRamp(HDC dc, LPVOID ramp);
FLATGDI_API BOOL WINAPI SetDeviceGammaRamp(HDC dc, LPVOID ramp);
FLATGDI_API BOOL WINAPI UpdateColors(HDC dc);

/* Objects. */
FLATGDI_API DWORD WINAPI GetObjectType(HGDIOBJ handle);
/* Take an object out of a DC before deleting it, by selecting back the one that SelectObject
   returned. */
FLATGDI_API BOOL WINAPI DeleteObject(HGDIOBJ handle);
FLATGDI_API BOOL WINAPI UnrealizeObject(HGDIOBJ handle);
FLATGDI_API HGDIOBJ WINAPI GetStockObject(int index);
/* Returns the object it replaced, which the caller keeps so that it can be put back. For a region
   the answer is a region type such as SIMPLEREGION instead of a handle. */
FLATGDI_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
FLATGDI_API HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
/* The kind of object decides which record is written, for example LOGFONTA, LOGPEN or BITMAP; size
   has to describe the buffer that is really there. */
FLATGDI_API int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);

/* Saved states. */
FLATGDI_API int WINAPI SaveDC(HDC dc);
/* A positive state is a number that SaveDC returned; a negative one counts back, -1 being the
   latest. States saved after the restored one are dropped. */
FLATGDI_API BOOL WINAPI RestoreDC(HDC dc, int state);

/* Attributes, brushes and pens. */
FLATGDI_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
FLATGDI_API COLORREF WINAPI GetBkColor(HDC dc);
FLATGDI_API int WINAPI SetBkMode(HDC dc, int mode);
FLATGDI_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
FLATGDI_API COLORREF WINAPI GetTextColor(HDC dc);
/* Failure is GDI_ERROR, since zero is a proper earlier alignment: TA_LEFT with TA_TOP. */
FLATGDI_API UINT WINAPI SetTextAlign(HDC dc, UINT align);
FLATGDI_API UINT WINAPI GetTextAlign(HDC dc);
FLATGDI_API int WINAPI SetROP2(HDC dc, int mode);
FLATGDI_API int WINAPI GetROP2(HDC dc);
FLATGDI_API int WINAPI SetStretchBltMode(HDC dc, int mode);
FLATGDI_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
FLATGDI_API HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
FLATGDI_API COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color);
FLATGDI_API COLORREF WINAPI GetDCBrushColor(HDC dc);
FLATGDI_API HPEN WINAPI CreatePen(int style, int width, COLORREF color);
FLATGDI_API HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush,
                                     DWORD styleCount, const DWORD* styles);
FLATGDI_API COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color);
FLATGDI_API COLORREF WINAPI GetDCPenColor(HDC dc);

/* Bitmaps and DIBs. */
FLATGDI_API HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitCount,
                                        const void* bits);
/* Pass the screen DC: a fresh memory DC still holds its monochrome bitmap, and a bitmap compatible
   with that has one bit per pixel. */
FLATGDI_API HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
/* Gives the address of the pixels through bitsOut. With a null section the memory belongs to the
   bitmap, so the pointer is dead once the bitmap is deleted. */
FLATGDI_API HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT use,
                                            void** bitsOut, HANDLE section, DWORD offset);
FLATGDI_API HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                          const void* initBits, const BITMAPINFO* info, UINT use);
FLATGDI_API LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID buffer);
FLATGDI_API LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* buffer);
FLATGDI_API int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT first, UINT rows, LPVOID buffer,
                                 BITMAPINFO* info, UINT use);
FLATGDI_API int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT first, UINT rows,
                                 const void* buffer, const BITMAPINFO* info, UINT use);
/* Works on the DIB section selected into the DC, so it takes no bitmap handle. */
FLATGDI_API UINT WINAPI GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* table);
FLATGDI_API UINT WINAPI SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* table);
FLATGDI_API BOOL WINAPI GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);
FLATGDI_API BOOL WINAPI SetBitmapDimensionEx(HBITMAP bitmap, int cx, int cy, SIZE* old);

/* Block transfers, fills and pixels. */
FLATGDI_API BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                               int ySrc, DWORD rop);
FLATGDI_API BOOL WINAPI MaskBlt(HDC dst, int x, int y, int width, int height, HDC src,
                                int xSrc, int ySrc, HBITMAP mask, int xMask, int yMask,
                                DWORD rop);
FLATGDI_API BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src,
                                   int xSrc, int ySrc, int srcWidth, int srcHeight, DWORD rop);
FLATGDI_API int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc,
                                     int ySrc, int srcWidth, int srcHeight, const void* bits,
                                     const BITMAPINFO* info, UINT usage, DWORD rop);
/* Has no source size because it copies without scaling. startScan and scanLines describe the band
   of rows present in bits, so a large image can be sent in pieces. */
FLATGDI_API int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height,
                                         int xSrc, int ySrc, UINT startScan, UINT scanLines,
                                         const void* bits, const BITMAPINFO* info, UINT usage);
FLATGDI_API BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
/* Answers the colour actually set, so 0 means black and not failure; failure is CLR_INVALID. */
FLATGDI_API COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);
FLATGDI_API COLORREF WINAPI GetPixel(HDC dc, int x, int y);

/* Palettes. */
FLATGDI_API HPALETTE WINAPI CreatePalette(const LOGPALETTE* logPalette);
FLATGDI_API BOOL WINAPI ResizePalette(HPALETTE palette, UINT entries);
FLATGDI_API UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT entries,
                                          const PALETTEENTRY* source);
FLATGDI_API UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT entries,
                                          PALETTEENTRY* destination);
FLATGDI_API BOOL WINAPI AnimatePalette(HPALETTE palette, UINT start, UINT entries,
                                       const PALETTEENTRY* source);
FLATGDI_API UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
FLATGDI_API COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour);
/* Palettes have this call of their own instead of SelectObject. The colours reach the display at
   the RealizePalette that follows. */
FLATGDI_API HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
/* Counts the entries it mapped, so zero is no error; failure is GDI_ERROR. */
FLATGDI_API UINT WINAPI RealizePalette(HDC dc);
FLATGDI_API UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT entries,
                                                PALETTEENTRY* destination);
FLATGDI_API UINT WINAPI GetSystemPaletteUse(HDC dc);
FLATGDI_API UINT WINAPI SetSystemPaletteUse(HDC dc, UINT use);

/* Fonts. */
FLATGDI_API int WINAPI AddFontResourceA(LPCSTR path);
/* The fourteen arguments follow the members of LOGFONTA in order, and neighbours share a type, so
   the compiler does not notice two that are swapped. */
FLATGDI_API HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation,
                                     int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                                     DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                                     DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
FLATGDI_API HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logFont);
FLATGDI_API BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
FLATGDI_API int WINAPI GetTextFaceA(HDC dc, int size, LPSTR buffer);
FLATGDI_API int WINAPI GetTextCharset(HDC dc);
FLATGDI_API int WINAPI GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, DWORD flags);
FLATGDI_API BOOL WINAPI TranslateCharsetInfo(DWORD* source, CHARSETINFO* info, DWORD flags);
FLATGDI_API int WINAPI EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROCA callback,
                                         LPARAM value);
FLATGDI_API int WINAPI EnumFontFamiliesExA(HDC dc, LOGFONTA* logFont, FONTENUMPROCA callback,
                                           LPARAM value, DWORD flags);
FLATGDI_API DWORD WINAPI GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer,
                                     DWORD size);
/* With a null buffer and size zero it answers the number of bytes needed, so callers usually call
   it twice. */
FLATGDI_API DWORD WINAPI GetGlyphOutlineA(HDC dc, UINT character, UINT format,
                                          GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                                          const MAT2* matrix);
FLATGDI_API DWORD WINAPI GetGlyphOutlineW(HDC dc, UINT character, UINT format,
                                          GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                                          const MAT2* matrix);
/* The buffer is typed void*, so the compiler does not check that it is an OUTLINETEXTMETRICA. */
FLATGDI_API UINT WINAPI GetOutlineTextMetricsA(HDC dc, UINT size, void* metrics);

/* Text measurement and output. */
FLATGDI_API BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
/* The count is in 16-bit units, not in bytes. */
FLATGDI_API BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
/* The rectangle matters with ETO_OPAQUE or ETO_CLIPPED. spacing, when not null, gives one advance
   per character in place of the font's own widths. */
FLATGDI_API BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect,
                                    LPCSTR text, UINT count, const INT* spacing);
FLATGDI_API BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect,
                                    LPCWSTR text, UINT count, const INT* spacing);
FLATGDI_API BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size);
FLATGDI_API BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
/* Both ends are included, so widths needs last - first + 1 elements: 95 for codes 32 to 126. */
FLATGDI_API BOOL WINAPI GetCharWidthA(HDC dc, UINT first, UINT last, INT* widths);
FLATGDI_API BOOL WINAPI GetCharWidthW(HDC dc, UINT first, UINT last, INT* widths);
FLATGDI_API BOOL WINAPI GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);
FLATGDI_API BOOL WINAPI GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* widths);

/* Lines and the current position. */
FLATGDI_API BOOL WINAPI MoveToEx(HDC dc, int x, int y, POINT* old);
FLATGDI_API BOOL WINAPI GetCurrentPositionEx(HDC dc, POINT* position);
/* Draws up to the end point without painting it, then makes it the current position, so joined
   lines do not paint a shared corner twice. */
FLATGDI_API BOOL WINAPI LineTo(HDC dc, int x, int y);
FLATGDI_API BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
FLATGDI_API BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts,
                                     DWORD polylines);

/* Filled shapes. */
FLATGDI_API BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
FLATGDI_API BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
FLATGDI_API BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
/* The last four numbers are two points whose rays from the centre cut the ellipse; they need not
   lie on the curve itself. */
FLATGDI_API BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart,
                            int yStart, int xEnd, int yEnd);
FLATGDI_API BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xRadial1,
                            int yRadial1, int xRadial2, int yRadial2);
FLATGDI_API BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF color);

/* Regions. */
FLATGDI_API HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
FLATGDI_API HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
FLATGDI_API HRGN WINAPI ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data);
/* The destination must be an existing region, since the call replaces its contents and creates
   none. It may also be one of the sources. */
FLATGDI_API int WINAPI CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
FLATGDI_API int WINAPI OffsetRgn(HRGN region, int dx, int dy);
FLATGDI_API int WINAPI GetRgnBox(HRGN region, RECT* out);
FLATGDI_API DWORD WINAPI GetRegionData(HRGN region, DWORD size, RGNDATA* data);
FLATGDI_API BOOL WINAPI PaintRgn(HDC dc, HRGN region);
FLATGDI_API BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);

/* Clipping. */
FLATGDI_API int WINAPI SelectClipRgn(HDC dc, HRGN region);
/* Copies into a region the caller has made. The answer is 1 for a copy, 0 when no clip region is
   set and -1 for an error, not a region type. */
FLATGDI_API int WINAPI GetClipRgn(HDC dc, HRGN region);
FLATGDI_API int WINAPI GetClipBox(HDC dc, RECT* out);
FLATGDI_API int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
FLATGDI_API int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
FLATGDI_API int WINAPI OffsetClipRgn(HDC dc, int dx, int dy);

/* Coordinate spaces. */
FLATGDI_API BOOL WINAPI SetDCOrgEx(HDC dc, int x, int y);
FLATGDI_API BOOL WINAPI GetDCOrgEx(HDC dc, POINT* origin);
FLATGDI_API BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
FLATGDI_API BOOL WINAPI GetViewportOrgEx(HDC dc, POINT* origin);
FLATGDI_API BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
/* Extents take effect in MM_ISOTROPIC and MM_ANISOTROPIC, so set the mapping mode first. */
FLATGDI_API BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, SIZE* old);
FLATGDI_API BOOL WINAPI GetViewportExtEx(HDC dc, SIZE* extent);
/* Device x = (x - window origin) * viewport extent / window extent + viewport origin. With origins
   100 and 10 and extents 100 and 200, logical 150 becomes 50 * 200 / 100 + 10 = 110. */
FLATGDI_API BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
FLATGDI_API BOOL WINAPI GetWindowOrgEx(HDC dc, POINT* origin);
FLATGDI_API BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old);
FLATGDI_API BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, SIZE* old);
FLATGDI_API BOOL WINAPI GetWindowExtEx(HDC dc, SIZE* extent);
FLATGDI_API int WINAPI SetMapMode(HDC dc, int mode);
FLATGDI_API int WINAPI GetMapMode(HDC dc);
FLATGDI_API int WINAPI SetGraphicsMode(HDC dc, int mode);
FLATGDI_API int WINAPI GetGraphicsMode(HDC dc);
FLATGDI_API BOOL WINAPI SetWorldTransform(HDC dc, const XFORM* transform);
FLATGDI_API BOOL WINAPI GetWorldTransform(HDC dc, XFORM* transform);
FLATGDI_API BOOL WINAPI ModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode);
FLATGDI_API BOOL WINAPI DPtoLP(HDC dc, POINT* points, int count);
/* Points the DC at another surface address: the library's own export. */
FLATGDI_API void WINAPI _SetDCBitPtr(HDC dc, void* bits);

/* Pixel formats and buffer swaps, passed on to an OpenGL32 already loaded. */
FLATGDI_API int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
/* Formats count from 1, and the answer is the highest format number, which gives the limit for a
   loop over them. */
FLATGDI_API int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes,
                                           PIXELFORMATDESCRIPTOR* descriptor);
FLATGDI_API int WINAPI GetPixelFormat(HDC dc);
FLATGDI_API BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
FLATGDI_API BOOL WINAPI SwapBuffers(HDC dc);
/* The same entry points under their second names. */
FLATGDI_API int WINAPI GdiDescribePixelFormat(HDC dc, int format, UINT bytes,
                                              PIXELFORMATDESCRIPTOR* descriptor);
FLATGDI_API BOOL WINAPI GdiSetPixelFormat(HDC dc, int format,
                                          const PIXELFORMATDESCRIPTOR* descriptor);
FLATGDI_API BOOL WINAPI GdiSwapBuffers(HDC dc);

/* The names a program uses without A or W: the A forms, or with UNICODE
 * the W forms of the text calls (the calls that have only an A form here
 * are named with it in a UNICODE program). */
#ifdef UNICODE
#define ExtTextOut ExtTextOutW
/* This branch defines no plain LOGFONT, TEXTMETRIC or CreateFont, so code that uses those names
   compiles without UNICODE alone. */
#define GetCharABCWidths GetCharABCWidthsW
#define GetCharWidth GetCharWidthW
#define GetGlyphOutline GetGlyphOutlineW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define TextOut TextOutW
#else
/* The types get typedefs, which obey scope, while the functions below get macros, which do not. */
typedef LOGFONTA LOGFONT, *PLOGFONT, *LPLOGFONT;
typedef TEXTMETRICA TEXTMETRIC, *PTEXTMETRIC, *LPTEXTMETRIC;
typedef NEWTEXTMETRICA NEWTEXTMETRIC, *PNEWTEXTMETRIC, *LPNEWTEXTMETRIC;
typedef ENUMLOGFONTA ENUMLOGFONT, *LPENUMLOGFONT;
typedef OUTLINETEXTMETRICA OUTLINETEXTMETRIC, *POUTLINETEXTMETRIC, *LPOUTLINETEXTMETRIC;
typedef FONTENUMPROCA FONTENUMPROC;
#define AddFontResource AddFontResourceA
#define CreateDC CreateDCA
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define EnumFontFamilies EnumFontFamiliesA
#define EnumFontFamiliesEx EnumFontFamiliesExA
#define ExtTextOut ExtTextOutA
#define GetCharABCWidths GetCharABCWidthsA
#define GetCharWidth GetCharWidthA
#define GetGlyphOutline GetGlyphOutlineA
/* Replaces the bare word wherever it appears, so a class with its own GetObject member has it
   renamed to GetObjectA in sources that include this header. Include it consistently, or the two
   names will not link. */
#define GetObject GetObjectA
#define GetOutlineTextMetrics GetOutlineTextMetricsA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextFace GetTextFaceA
#define GetTextMetrics GetTextMetricsA
#define TextOut TextOutA
#endif

#endif /* FLATGDI_GDI32_H */
