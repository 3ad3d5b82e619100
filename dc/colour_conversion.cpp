// ColourToPixel, the DC's colour table as the conversions read it, and the
// nearest colour a DC can show.
#include "dc/colour_conversion.h"

#include "dc/records/palette_object.h"
#include "exports/gdi32.h"
#include "palette/search/nearest_entry.h"
#include "palette/search/nearest_map.h"
#include "palette/search/system_palette.h"

// A DC's table is a palette's slots or a bitmap's table, both of which
// announce their changes, so the search goes through their maps.
uint32_t NearestDcTableIndex(const DeviceContext* dc, COLORREF colour) {
  const uint32_t entries = DcColourTableEntries(dc);
  if (DcColourTableIsPalette(dc)) return NearestTableIndex(colour, dc->pColorTable, entries, false);
  return NearestTableIndex(ColorRefToRgbQuad(colour), dc->pColorTable, entries, false);
}

const RememberedColour& RememberColour(const DeviceContext* dc, COLORREF colour) {
  const COLORREF plain = (colour >> 24) == 1u ? DcColourTableEntry(dc, colour & 0xFFFFu) : colour;
  const uint32_t index = NearestDcTableIndex(dc, plain);
  dc->lastColour = RememberedColour{colour, dc->pColorTable, colourTableGeneration, index,
                                    DcColourTableEntry(dc, index & 0xFFu)};
  return dc->lastColour;
}

GDIAPI COLORREF WINAPI GetNearestColor(HDC handle, COLORREF colour) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return 0;
  if (colour & 0x01000000u) colour = DcColourTableEntry(dc, colour & 0xFFu);
  if (dc->bitsPerPixel <= 8) {
    const uint32_t index = NearestTableIndex(colour, SystemPalette.entries, SystemPalette.entryCount, false);
    return SystemPalette.entries[index];
  }
  if (dc->bitsPerPixel == 15) return colour & 0x00F8F8F8u;
  if (dc->bitsPerPixel == 16) return colour & 0x00F8FCF8u;
  return colour;
}
