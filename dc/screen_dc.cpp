#include "dc/screen_dc.h"

#include "dc/attributes.h"
#include "dc/default_bitmap.h"
#include "dc/drawing_state.h"
#include "dc/object_uses.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "palette/search/system_palette.h"
#include "runtime/cleanup_list.h"
#include "runtime/display_binding.h"
#include "runtime/little_endian.h"
#include "runtime/private_heap.h"
#include "text/fonts/oem_font.h"

namespace {

DeviceContext* ScreenDC = nullptr;
uint32_t cachedMode = 0xFFFFFFFFu;
uint32_t cachedDisplayStart = 0xFFFFFFFFu;

struct ModeInfo {
  uint16_t modeAttributes;
  uint16_t bytesPerScanLine;
  uint16_t xResolution;
  uint16_t yResolution;
  uint8_t xCharSize;
  uint8_t yCharSize;
  uint8_t bitsPerPixel;
  uint32_t physBasePtr;
};

ModeInfo ReadModeInfo(const uint8_t* block) {
  ModeInfo info;
  info.modeAttributes = ReadWord(block, kModeAttributesOffset);
  info.bytesPerScanLine = ReadWord(block, kBytesPerScanLineOffset);
  info.xResolution = ReadWord(block, kXResolutionOffset);
  info.yResolution = ReadWord(block, kYResolutionOffset);
  info.xCharSize = block[kXCharSizeOffset];
  info.yCharSize = block[kYCharSizeOffset];
  info.bitsPerPixel = block[kBitsPerPixelOffset];
  info.physBasePtr = ReadDword(block, kPhysBasePtrOffset);
  return info;
}

// Cells wider than 9 pixels are the double-size text modes: the OEM font
// gets twice the rows.
void UpdateCellHeight(const ModeInfo& info) {
  uint8_t cell = info.yCharSize;
  if (cell == 0) return;
  if (info.xCharSize > 9) cell = static_cast<uint8_t>(cell * 2);
  // Font data is dropped only when the height really changes. A 16-row cell in a double-size mode
  // becomes 32; another mode that also gives 32 keeps the fonts already built.
  if (cell != fontCellHeight) ReleaseStockFonts();
  fontCellHeight = cell;
}

// The BIOS reloads the hardware palette at every mode set, so a new palette
// mode gets the default palette in full; a moved display start keeps what
// the hardware holds.
void SelectDefaultPalette(DeviceContext* dc, const ModeInfo& info, bool newMode) {
  PaletteObject* palette = AsPalette(StockObject(DEFAULT_PALETTE));
  SelectPaletteInto(dc, palette);
  if (dc->bitsPerPixel <= 8 && (info.modeAttributes & kModeAttributeGraphics) != 0) {
    dc->paletteUse = SYSPAL_NOSTATIC;
    if (newMode) {
      ForgetHardwarePalette();
      RealizeIntoHardware(palette);
    }
  } else {
    dc->paletteUse = 0;
  }
}

void SelectDefaultObjects(DeviceContext* dc) {
  SelectBrush(dc, StockObject(WHITE_BRUSH));
  dc->bkMode = OPAQUE;
  ExchangeBkColour(dc, RGB(255, 255, 255));
  ExchangeUse(&dc->hPen, StockObject(BLACK_PEN));
  ExchangeTextColour(dc, RGB(0, 0, 0));
  HGDIOBJ font = StockObject(SYSTEM_FONT);
  ExchangeUse(&dc->hFont, font != nullptr ? font : StockObject(OEM_FIXED_FONT));
  dc->mapMode = MM_TEXT;
  dc->rop2 = R2_COPYPEN;
  dc->graphicsMode = GM_COMPATIBLE;
}

// The screen DC's record goes with the private heap at the last detach; a
// later attach describes the mode afresh.
void ForgetScreenDC() {
  ForgetDefaultBitmap();
  ScreenDC = nullptr;
  cachedMode = 0xFFFFFFFFu;
  cachedDisplayStart = 0xFFFFFFFFu;
}

CleanupNode forgetScreenDcNode = {nullptr, ForgetScreenDC, 0};

DeviceContext* BuildScreenDC(uint32_t mode, uint32_t start, bool newMode) {
  uint8_t block[kModeInfoBlockSize] = {};
  if (displayBinding.getVesaModeInfo(mode, block) == 0) return nullptr;
  const ModeInfo info = ReadModeInfo(block);
  auto* dc = static_cast<DeviceContext*>(PrivateAllocZeroed(sizeof(DeviceContext)));
  if (dc == nullptr) return nullptr;
  dc->tag = kTagDc;
  dc->width = info.xResolution;
  dc->clipRect.right = info.xResolution;
  dc->pitch = info.bytesPerScanLine;
  dc->height = info.yResolution;
  dc->clipRect.bottom = info.yResolution;
  UpdateCellHeight(info);
  // The display start counts scan lines; the address arithmetic wraps in 32 bits.
  const uintptr_t origin = info.physBasePtr + static_cast<uintptr_t>(start) * dc->pitch;
  dc->pOrigin = reinterpret_cast<uint8_t*>(origin);
  dc->pSurface = dc->pOrigin;
  dc->bitsPerPixel = info.bitsPerPixel;
  SelectDefaultPalette(dc, info, newMode);
  SelectDefaultObjects(dc);
  RefreshDrawingState(dc);
  return dc;
}

}  // namespace

DeviceContext* RefreshScreenDC() {
  BindDisplayLibrary();
  // Without the mode functions there is no mode to describe; a library
  // without a display start is taken to show the frame buffer from its start.
  if (displayBinding.getVesaMode == nullptr || displayBinding.getVesaModeInfo == nullptr) {
    return nullptr;
  }
  LONG start = displayBinding.getVesaDisplayStart != nullptr
                   ? displayBinding.getVesaDisplayStart()
                   : 0;
  if (start == -1) start = 0;
  const uint32_t mode = displayBinding.getVesaMode();
  if (mode == cachedMode && static_cast<uint32_t>(start) == cachedDisplayStart) return ScreenDC;
  RegisterCleanup(&forgetScreenDcNode);
  const bool newMode = mode != cachedMode;
  cachedMode = mode;
  cachedDisplayStart = static_cast<uint32_t>(start);
  DeviceContext* old = ScreenDC;
  ScreenDC = nullptr;
  if (old != nullptr) {
    DropDcUses(old);
    PrivateFree(old);
  }
  ScreenDC = BuildScreenDC(mode, static_cast<uint32_t>(start), newMode);
  return ScreenDC;
}
