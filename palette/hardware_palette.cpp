// Palette selection, realization into the hardware palette or a bitmap's
// colour table, and the system palette's entries.
#include "dc/records/bitmap_object.h"
#include "dc/colour_conversion.h"
#include "dc/default_bitmap.h"
#include "dc/device_context.h"
#include "dc/records/palette_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "palette/search/system_palette.h"
#include "palette/search/nearest_map.h"
#include "runtime/display_binding.h"

namespace {

// The bitmap's table holds RGBQUADs, so each entry has red and blue
// exchanged and its flags byte cleared on the way.
UINT RealizeIntoBitmap(const PaletteObject* palette, BitmapObject* bitmap) {
  if (BitmapHeader(bitmap).biBitCount > 8) return GDI_ERROR;
  const uint32_t room = BitmapColourCount(bitmap);
  const uint32_t count = palette->entryCount < room ? palette->entryCount : room;
  uint8_t* table = BitmapColourTable(bitmap);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t entry = ColorRefToRgbQuad(palette->entries[i]);
    __builtin_memcpy(table + 4 * i, &entry, 4);
  }
  ColourTablesChanged();
  return palette->entryCount;
}

}  // namespace

GDIAPI HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE palette, BOOL) {
  DeviceContext* dc = CheckedDc(handle);
  PaletteObject* selected = CheckedPalette(palette);
  if (dc == nullptr || selected == nullptr) return nullptr;
  return SelectPaletteInto(dc, selected);
}

GDIAPI UINT WINAPI RealizePalette(HDC handle) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return GDI_ERROR;
  const PaletteObject* palette = HeldPalette(dc->hPalette);
  if (palette == nullptr) return GDI_ERROR;
  // A memory DC still on the shared default bitmap has no table of its own.
  if (dc->hBitmap != nullptr && dc->hBitmap == defaultBitmap) return 0;
  if (dc->hBitmap != nullptr) {
    BitmapObject* bitmap = HeldBitmap(dc->hBitmap);
    return bitmap != nullptr ? RealizeIntoBitmap(palette, bitmap) : GDI_ERROR;
  }
  if (dc->bitsPerPixel > 8) return 0;
  return RealizeIntoHardware(palette);
}

GDIAPI UINT WINAPI GetSystemPaletteEntries(HDC, UINT start, UINT entries,
                                           PALETTEENTRY* destination) {
  const bool inside = entries <= kPaletteSlots && start <= kPaletteSlots - entries;
  if (inside && displayBinding.getVesaPaletteEntries != nullptr) {
    // Reading back changes a table only when the hardware differs from the
    // mirror; only then are the maps kept for it out of date.
    uint32_t read[kPaletteSlots];
    displayBinding.getVesaPaletteEntries(start, entries, read);
    if (__builtin_memcmp(read, &SystemPalette.entries[start], 4 * entries) != 0) {
      __builtin_memcpy(&SystemPalette.entries[start], read, 4 * entries);
      ColourTablesChanged();
    }
  }
  if (destination == nullptr) return SystemPalette.entryCount;
  uint32_t copied = 0;
  for (uint32_t slot = start; copied < entries && slot < kPaletteSlots; ++slot, ++copied) {
    __builtin_memcpy(destination + copied, &SystemPalette.entries[slot], 4);
  }
  return copied;
}

// The use is a byte of the DC and nothing else: the 20 static entries are
// never reserved or released here, since a program that owns the whole
// display owns every hardware entry anyway. Any value is kept, known or not,
// so that a caller gets back exactly the byte it stored.
GDIAPI UINT WINAPI SetSystemPaletteUse(HDC handle, UINT use) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return 0;
  const UINT previous = dc->paletteUse;
  dc->paletteUse = static_cast<uint8_t>(use);
  return previous;
}

GDIAPI UINT WINAPI GetSystemPaletteUse(HDC handle) {
  const DeviceContext* dc = CheckedDc(handle);
  return dc != nullptr ? dc->paletteUse : 0u;
}

// A pixel on the screen is its palette index itself, with no window whose
// colours would need mapping again, so there is nothing to update.
GDIAPI BOOL WINAPI UpdateColors(HDC dc) { return CheckedDc(dc) != nullptr; }
