// A colour as a DC's surface stores it, and the DC's colour table as the
// conversions read it.
#pragma once

#include <cstdint>

#include "dc/dc_surface.h"
#include "dc/device_context.h"
#include "palette/search/table_generation.h"
#include "platform/win32.h"
#include "raster/values/pixel_values.h"

// The entry of the DC's colour table nearest to a plain colour (its top
// byte ignored); 0 for an empty table.
uint32_t NearestDcTableIndex(const DeviceContext* dc, COLORREF colour);

// The colour a PALETTEINDEX value names in the DC's colour table, as a
// COLORREF: a palette slot as it stands (flags in the top byte), a bitmap's
// RGBQUAD entry with red and blue exchanged. An index beyond the table names
// black. Read from the kept surface, so short enough to stand in line.
inline COLORREF DcColourTableEntry(const DeviceContext* dc, uint32_t index) {
  const Surface& s = DcSurface(dc);
  if (index >= TableEntries(s)) return 0;
  uint32_t entry;
  __builtin_memcpy(&entry, static_cast<const uint8_t*>(s.colourTable) + 4u * index, 4);
  return s.tableIsPalette ? entry : RgbQuadToColorRef(entry);
}

// ColourToPixel's answer at 8 bits per pixel or fewer, with the table entry
// it stands for, found afresh and kept in the DC.
const RememberedColour& RememberColour(const DeviceContext* dc, COLORREF colour);

// Whether the DC's last conversion was of this colour, in its table as it
// stands, and no table has changed since (see RememberedColour).
inline bool IsRememberedColour(const DeviceContext* dc, COLORREF colour) {
  return dc->lastColour.colour == colour && dc->lastColour.generation == colourTableGeneration;
}

// ColourToPixel's answer at 8 bits per pixel or fewer, remembered or found.
inline const RememberedColour& TableColour(const DeviceContext* dc, COLORREF colour) {
  return IsRememberedColour(dc, colour) ? dc->lastColour : RememberColour(dc, colour);
}

// The device pixel value of a colour on the DC's surface. At 8 bits per
// pixel or fewer it is the index of the nearest entry of the DC's colour
// table, the table a BitBlt into the DC searches too.
inline uint32_t ColourToPixel(const DeviceContext* dc, COLORREF colour) {
  if (dc->bitsPerPixel <= 8) return TableColour(dc, colour).index;
  if ((colour >> 24) == 1u) colour = DcColourTableEntry(dc, colour & 0xFFFFu);
  const uint32_t c = ColorRefToRgbQuad(colour);
  if (dc->bitsPerPixel == 15) return PackRgb555(c);
  if (dc->bitsPerPixel == 16) return PackRgb565(c);
  return c;
}
