#include "dc/records/pen_object.h"

#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "runtime/private_heap.h"

GDIAPI HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
  if (style != static_cast<int>(PS_SOLID)) return nullptr;
  if (static_cast<uint32_t>(width) > 1u) return nullptr;
  PenObject* pen = static_cast<PenObject*>(AllocRecord(sizeof(PenObject), kObjectRecord));
  if (pen == nullptr) return nullptr;
  pen->tag = kTagPen;
  pen->style = PS_SOLID;
  pen->color = colour;
  pen->users = 0;
  return pen;
}

// Only the colour of the brush is used; end caps, joins and geometric pens
// make the style non-zero and are refused like any other style.
GDIAPI HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
  if (brush == nullptr) return nullptr;
  return CreatePen(static_cast<int>(style), static_cast<int>(width), brush->lbColor);
}

namespace {

// The pen selected into a DC; null, with the answer CLR_INVALID, when the
// handle is not a DC.
PenObject* SelectedPen(HDC handle, COLORREF* answer) {
  const DeviceContext* dc = CheckedDc(handle);
  *answer = dc != nullptr ? 0 : CLR_INVALID;
  return dc != nullptr ? HeldPen(dc->hPen) : nullptr;
}

}  // namespace

GDIAPI COLORREF WINAPI SetDCPenColor(HDC handle, COLORREF colour) {
  COLORREF failed;
  PenObject* pen = SelectedPen(handle, &failed);
  if (pen == nullptr) return failed;
  const COLORREF old = pen->color;
  pen->color = colour;
  return old;
}

GDIAPI COLORREF WINAPI GetDCPenColor(HDC handle) {
  COLORREF failed;
  const PenObject* pen = SelectedPen(handle, &failed);
  return pen != nullptr ? pen->color : failed;
}
