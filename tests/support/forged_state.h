// States of records that no exported call makes, for the tests that show
// how the library meets them: a DC without a brush, a pen or a font, a
// depth no surface has, a bitmap whose header says no rows, a DC record
// over memory of the test's own with its origin anywhere. Every write to a
// record's fields that a test needs is made here, and brings the drawing
// state the DC keeps up to date as the library's own calls do.
#pragma once

#include <cstdint>

#include "dc/device_context.h"
#include "platform/win32.h"

// The DC selects no brush, no pen.
void ForgeNoBrush(HDC dc);
void ForgeNoPen(HDC dc);

// The DC's surface claims a depth of `bitsPerPixel`, which no bitmap or
// display mode has.
void ForgeDepth(HDC dc, uint32_t bitsPerPixel);

// The bitmap's own header gives biHeight = `height`.
void ForgeBitmapHeight(HBITMAP bitmap, LONG height);

// A font record without font data, as no font the library makes is; it
// names no live record, so only ForgeFont puts it in a DC.
HFONT FontWithoutData();

// The DC's font field names `font` (null too) without a selection.
void ForgeFont(HDC dc, HFONT font);

// A memory DC of a display mode with fields of the test's choosing: its
// font field naming `font` (null, or a record without data, too), or a
// surface of `width` x `height` pixels at `surface`, `pitch` bytes a row,
// drawn from `origin` (the surface's first byte when null) and clipped to
// the whole surface. Such a DC reaches what no DC made by the exported
// calls does: an origin anywhere, before the surface's first byte too, and
// no font at all. The exported calls change the rest.
struct ForgedDcSurface {
  uint8_t* surface;
  uint8_t* origin;
  uint32_t pitch;
  uint32_t bitsPerPixel;
  int32_t width;
  int32_t height;
};

class ForgedDc {
 public:
  explicit ForgedDc(HFONT font);
  explicit ForgedDc(const ForgedDcSurface& surface);
  HDC dc() const { return handle_; }
  const DeviceContext* record() const { return AsDc(handle_); }
  void MoveOrigin(uint8_t* origin);

 private:
  HDC handle_;
};
