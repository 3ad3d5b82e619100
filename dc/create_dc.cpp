#include "dc/default_bitmap.h"
#include "dc/device_context.h"
#include "dc/drawing_state.h"
#include "dc/object_uses.h"
#include "dc/screen_dc.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "runtime/private_heap.h"

namespace {

DeviceContext* NewDcRecord() {
  return static_cast<DeviceContext*>(AllocRecord(sizeof(DeviceContext), kDcRecord));
}

}  // namespace

// Without a screen DC there is nothing to copy: a display DC is not made.
GDIAPI HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  if (device != nullptr || output != nullptr || initData != nullptr) return nullptr;
  if (driver == nullptr || lstrcmpiA(driver, "DISPLAY") != 0) return nullptr;
  DeviceContext* dc = NewDcRecord();
  if (dc == nullptr) return nullptr;
  const DeviceContext* screen = RefreshScreenDC();
  if (screen == nullptr) {
    FreeDcRecord(dc);
    return nullptr;
  }
  RtlMoveMemory(dc, screen, sizeof(DeviceContext));
  AddDcUses(dc);
  return dc;
}

// A source that is not a DC, or a missing screen DC, gives no memory DC.
GDIAPI HDC WINAPI CreateCompatibleDC(HDC source) {
  DeviceContext* dc = NewDcRecord();
  if (dc == nullptr) return nullptr;
  const DeviceContext* from = source != nullptr ? CheckedDc(source) : RefreshScreenDC();
  if (from == nullptr) {
    FreeDcRecord(dc);
    return nullptr;
  }
  RtlMoveMemory(dc, from, sizeof(DeviceContext));
  // The copy draws on its source's surface, stored the same way up.
  dc->flags &= kDcFlagBottomUp;
  dc->windowOrg = POINT{0, 0};
  dc->viewportOrg = POINT{0, 0};
  dc->savedStates = nullptr;
  dc->hBitmap = SharedDefaultBitmap(dc);
  RefreshDrawingState(dc);
  AddDcUses(dc);
  return dc;
}
