#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "raster/formats/pixel_formats.h"
#include "runtime/pointer_guard.h"

namespace {

// The address of a logical point's pixel, in any DC, when it lies on the
// surface and, for a write, inside the clip rectangle; null otherwise. Rare,
// so made for size.
__attribute__((noinline, cold)) uint8_t* ReachedPixelOfAnyDc(const DeviceContext* dc, int32_t x, int32_t y,
                                                             bool clipped) {
  int32_t dx, dy;
  if (!ToDevice32(dc, x, y, &dx, &dy)) return nullptr;
  if (clipped && !InsideRect(dc->clipRect, dx, dy)) return nullptr;
  if (!OnSurface(dc, dx, dy)) return nullptr;
  return PixelAddress(dc, dx, dy);
}

// The address of a logical point's pixel, when it lies on the surface and,
// for a write, inside the clip rectangle. On a narrow DC the kept rectangles
// answer in logical coordinates, wrapping round in 32 bits: a point whose
// device point would wrap lies more than 2^31 - 2^28 from zero, far outside
// them, so the wrapped test still says no.
//
// A DC that is not narrow keeps empty spans, so the test of narrowness waits
// until a point misses them.
template <uint32_t kBytes>
inline bool ReachedPixel(const DeviceContext* dc, int32_t x, int32_t y, bool clipped, uint8_t** pixel) {
  const DrawingState& state = dc->drawing;
  const LogicalSpan& span = clipped ? state.drawableSpan : state.boundSpan;
  const uint32_t column = static_cast<uint32_t>(x);
  const uint32_t row = static_cast<uint32_t>(y);
  if (column - span.left >= span.width || row - span.top >= span.height) {
    if (__builtin_expect(state.narrow, 1)) return false;
    *pixel = ReachedPixelOfAnyDc(dc, x, y, clipped);
    return *pixel != nullptr;
  }
  *pixel = reinterpret_cast<uint8_t*>(state.logicalOrigin + row * dc->pitch + column * kBytes);
  return true;
}

// The colour a pixel made from a plain colour shows, as a COLORREF:
// ToColour(FromColour(c)) in the COLORREF's byte order, for each form.
template <typename Form>
COLORREF ShownColour(COLORREF colour);

// A 5-5-5 or 5-6-5 pixel keeps the top bits of each field and shows them
// centred in their interval; the masks read alike in either byte order.
template <>
COLORREF ShownColour<Rgb555>(COLORREF colour) {
  return (colour & 0x00F8F8F8u) | 0x00040404u;
}

template <>
COLORREF ShownColour<Rgb565>(COLORREF colour) {
  return (colour & 0x00F8FCF8u) | 0x00040204u;
}

// A 24- or 32-bit pixel keeps the whole colour.
template <>
COLORREF ShownColour<Rgb888>(COLORREF colour) {
  return colour & 0x00FFFFFFu;
}

template <>
COLORREF ShownColour<Rgb8888>(COLORREF colour) {
  return colour & 0x00FFFFFFu;
}

// A direct-colour form answers the colour its pixel shows; an index answers
// its table entry as a COLORREF (TableColour's entry): a palette slot as it
// stands, flags included; a bitmap's RGBQUAD entry with red and blue
// exchanged; black beyond the table.
template <typename Form>
COLORREF SetDirectPixel(const DeviceContext* dc, int32_t x, int32_t y, COLORREF colour) {
  // A PALETTEINDEX has 1 in its top byte: one unsigned comparison says so.
  const COLORREF plain = colour - 0x01000000u < 0x01000000u ? DcColourTableEntry(dc, colour & 0xFFFFu) : colour;
  uint8_t* pixel;
  if (!ReachedPixel<Form::kBytes>(dc, x, y, true, &pixel)) return CLR_INVALID;
  Form::Store(pixel, Form::FromColour(ColorRefToRgbQuad(plain)));
  return ShownColour<Form>(plain);
}

COLORREF SetIndexPixel(const DeviceContext* dc, int32_t x, int32_t y, COLORREF colour) {
  const RememberedColour& found = TableColour(dc, colour);
  uint8_t* pixel;
  if (!ReachedPixel<1>(dc, x, y, true, &pixel)) return CLR_INVALID;
  Stored8::Store(pixel, found.index);
  return found.entry;
}

// The colour a stored pixel value shows, as a COLORREF.
template <typename Form>
COLORREF ColourOfPixel(uint32_t pixel) {
  return RgbQuadToColorRef(Form::ToColour(pixel));
}

// A 16-bit pixel's colour is the colour of its low byte joined with that of
// its high byte: a field lies in one byte or splits at a bit boundary, and
// the centres are ORed in alike, so a table per byte answers it.
struct ByteColours {
  COLORREF low[256];
  COLORREF high[256];
};

template <uint32_t (*kExpand)(uint32_t)>
constexpr ByteColours MakeByteColours() {
  ByteColours colours{};
  for (uint32_t b = 0; b < 256; ++b) {
    colours.low[b] = RgbQuadToColorRef(kExpand(b));
    colours.high[b] = RgbQuadToColorRef(kExpand(b << 8));
  }
  return colours;
}

constexpr ByteColours kColours555 = MakeByteColours<ExpandRgb555>();
constexpr ByteColours kColours565 = MakeByteColours<ExpandRgb565>();

template <>
COLORREF ColourOfPixel<Rgb555>(uint32_t pixel) {
  return kColours555.low[pixel & 0xFFu] | kColours555.high[(pixel >> 8) & 0xFFu];
}

template <>
COLORREF ColourOfPixel<Rgb565>(uint32_t pixel) {
  return kColours565.low[pixel & 0xFFu] | kColours565.high[(pixel >> 8) & 0xFFu];
}

template <typename Form>
COLORREF GetDirectPixel(const DeviceContext* dc, int32_t x, int32_t y) {
  uint8_t* pixel;
  if (!ReachedPixel<Form::kBytes>(dc, x, y, false, &pixel)) return CLR_INVALID;
  return ColourOfPixel<Form>(Form::Load(pixel));
}

COLORREF GetIndexPixel(const DeviceContext* dc, int32_t x, int32_t y) {
  uint8_t* pixel;
  if (!ReachedPixel<1>(dc, x, y, false, &pixel)) return CLR_INVALID;
  return DcColourTableEntry(dc, Stored8::Load(pixel));
}

// SetPixel and GetPixel on a validated DC, every case: the exports below try
// the common ones in line and leave the rest here, out of line. These and
// the routines for any handle take their arguments on the stack
// (regparm(0)): the exports push the values from the registers they hold
// them in, which takes fewer instructions than moving them into the
// registers a local routine would otherwise take them in.
__attribute__((noinline, regparm(0))) COLORREF SetPixelOfDc(const DeviceContext* dc, int32_t x, int32_t y, COLORREF colour) {
  const uint32_t bpp = dc->bitsPerPixel;
  if (bpp == 32) return SetDirectPixel<Rgb8888>(dc, x, y, colour);
  if (bpp == 16) return SetDirectPixel<Rgb565>(dc, x, y, colour);
  if (bpp == 8) return SetIndexPixel(dc, x, y, colour);
  if (bpp == 24) return SetDirectPixel<Rgb888>(dc, x, y, colour);
  if (bpp == 15) return SetDirectPixel<Rgb555>(dc, x, y, colour);
  return CLR_INVALID;
}

__attribute__((noinline, regparm(0))) COLORREF GetPixelOfDc(const DeviceContext* dc, int32_t x, int32_t y) {
  const uint32_t bpp = dc->bitsPerPixel;
  if (bpp == 32) return GetDirectPixel<Rgb8888>(dc, x, y);
  if (bpp == 16) return GetDirectPixel<Rgb565>(dc, x, y);
  if (bpp == 8) return GetIndexPixel(dc, x, y);
  if (bpp == 24) return GetDirectPixel<Rgb888>(dc, x, y);
  if (bpp == 15) return GetDirectPixel<Rgb555>(dc, x, y);
  return CLR_INVALID;
}

// Any handle, with the pointer hidden when there is one to hide.
__attribute__((noinline, regparm(0))) COLORREF SetPixelOfAnyHandle(HDC handle, int32_t x, int32_t y, COLORREF colour) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  return dc == nullptr ? CLR_INVALID : SetPixelOfDc(dc, x, y, colour);
}

__attribute__((noinline, regparm(0))) COLORREF GetPixelOfAnyHandle(HDC handle, int32_t x, int32_t y) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  return dc == nullptr ? CLR_INVALID : GetPixelOfDc(dc, x, y);
}

// Whether a logical point lies in a kept span: one unsigned comparison an
// axis (see ReachedPixel).
inline bool InSpan(const LogicalSpan& span, int32_t x, int32_t y) {
  return static_cast<uint32_t>(x) - span.left < span.width && static_cast<uint32_t>(y) - span.top < span.height;
}

// The address of a logical point's pixel in the kept span, at kBytes a pixel.
template <uint32_t kBytes>
inline uint8_t* SpanPixel(const DeviceContext* dc, int32_t x, int32_t y) {
  return reinterpret_cast<uint8_t*>(dc->drawing.logicalOrigin + static_cast<uint32_t>(y) * dc->pitch +
                                    static_cast<uint32_t>(x) * kBytes);
}

}  // namespace

// SetPixel answers the colour the pixel now holds, as GetPixel would read
// it, or CLR_INVALID when nothing was written (off the clip rectangle or the
// surface, or at a depth without single-pixel access).
//
// The common case is tried in line: no pointer to hide, a DC in its home
// slot of the live-record set, a point in the kept span, and at 32 or 16
// bits a colour whose top byte is 0 (one comparison; a PALETTEINDEX or a
// PALETTERGB goes the long way), at 8 bits the colour the DC converted last,
// whatever its kind. The depths are tested in turn, the deepest first,
// rather than through a table of cases, whose jump costs more than a test.
GDIAPI COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
  if (__builtin_expect(!IsUnguardedDcAtHome(handle), 0)) {
    return SetPixelOfAnyHandle(handle, x, y, colour);
  }
  const DeviceContext* dc = AsDc(handle);
  if (__builtin_expect(InSpan(dc->drawing.drawableSpan, x, y), 1)) {
    const uint32_t bpp = dc->bitsPerPixel;
    if (colour <= 0x00FFFFFFu) {
      if (__builtin_expect(bpp == 32, 1)) {
        Rgb8888::Store(SpanPixel<4>(dc, x, y), ColorRefToRgbQuad(colour));
        return colour;
      }
      if (bpp == 16) {
        Rgb565::Store(SpanPixel<2>(dc, x, y), Rgb565::FromColour(ColorRefToRgbQuad(colour)));
        return ShownColour<Rgb565>(colour);
      }
    }
    if (bpp == 8 && IsRememberedColour(dc, colour)) {
      Stored8::Store(SpanPixel<1>(dc, x, y), dc->lastColour.index);
      return dc->lastColour.entry;
    }
  }
  return SetPixelOfDc(dc, x, y, colour);
}

GDIAPI COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  if (!IsUnguardedDcAtHome(handle)) return GetPixelOfAnyHandle(handle, x, y);
  const DeviceContext* dc = AsDc(handle);
  if (InSpan(dc->drawing.boundSpan, x, y)) {
    const uint32_t bpp = dc->bitsPerPixel;
    if (bpp == 32) return ColourOfPixel<Rgb8888>(Rgb8888::Load(SpanPixel<4>(dc, x, y)));
    if (bpp == 16) return ColourOfPixel<Rgb565>(Rgb565::Load(SpanPixel<2>(dc, x, y)));
    if (bpp == 8) return DcColourTableEntry(dc, Stored8::Load(SpanPixel<1>(dc, x, y)));
  }
  return GetPixelOfDc(dc, x, y);
}
