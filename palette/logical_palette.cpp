// Palette objects: creation, editing, animation and the nearest-colour search.

#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "dc/records/palette_object.h"
#include "exports/gdi32.h"
#include "palette/search/nearest_entry.h"
#include "palette/search/system_palette.h"
#include "palette/search/nearest_map.h"
#include "runtime/display_binding.h"
#include "runtime/private_heap.h"

namespace {

// PALETTEENTRY is four single bytes with no alignment of its own, so the copy avoids a misaligned
// or aliased 32-bit read.
inline uint32_t LoadWord(const void* p) {
  uint32_t word;
  __builtin_memcpy(&word, p, 4);
  return word;
}

inline void StoreWord(void* p, uint32_t word) { __builtin_memcpy(p, &word, 4); }

// The flags are the fourth byte of an entry, which a little-endian load puts in bits 24 to 31.
constexpr uint32_t kExplicitBit = static_cast<uint32_t>(PC_EXPLICIT) << 24;
constexpr uint32_t kReservedBit = static_cast<uint32_t>(PC_RESERVED) << 24;

// A PC_EXPLICIT entry names a hardware slot by its low word; one beyond the
// last slot names nothing and is stored as black.
uint32_t ResolveExplicit(uint32_t word) {
  // The mirror must be primed before the lookup below reads from it.
  if (SystemPalette.entryCount == 2) PrimeSystemPalette();
  // 0x02000005 takes slot 5, while 0x02000100 asks for slot 256 and becomes 0. The result replaces
  // the whole word, so the palette keeps a copy of the slot and does not follow later hardware
  // changes.
  const uint32_t slot = word & 0xFFFFu;
  return slot < kPaletteSlots ? SystemPalette.entries[slot] : 0u;
}

// Stores entries from `start` up to the last slot; the count grows to cover
// them. Answers the number stored.
UINT StoreEntries(PaletteObject* palette, UINT start, UINT entries, const PALETTEENTRY* source) {
  uint32_t stored = 0;
  for (uint32_t slot = start; stored < entries && slot < kPaletteSlots; ++slot, ++stored) {
    uint32_t word = LoadWord(source + stored);
    if (word & kExplicitBit) word = ResolveExplicit(word);
    palette->entries[slot] = word;
  }
  // The nearest-colour maps are keyed by table address and length, so without this a search could
  // answer from the old colours.
  ColourTablesChanged();
  const uint64_t end = static_cast<uint64_t>(start) + stored;
  if (end > palette->entryCount) palette->entryCount = end < kPaletteSlots ? end : kPaletteSlots;
  return stored;
}

}  // namespace

GDIAPI HPALETTE WINAPI CreatePalette(const LOGPALETTE* logPalette) {
  if (logPalette == nullptr) return nullptr;
  auto* palette = static_cast<PaletteObject*>(AllocRecord(sizeof(PaletteObject), kObjectRecord));
  if (palette == nullptr) return nullptr;
  palette->tag = kTagPalette;
  const uint32_t count = logPalette->palNumEntries;
  // Set before StoreEntries, which then finds the count already covering everything it stores; 300
  // entries are cut to 256.
  palette->entryCount = count < kPaletteSlots ? count : kPaletteSlots;
  StoreEntries(palette, 0, palette->entryCount, logPalette->palPalEntry);
  return palette;
}

GDIAPI BOOL WINAPI ResizePalette(HPALETTE handle, UINT entries) {
  PaletteObject* palette = CheckedPalette(handle);
  if (palette == nullptr || entries > kPaletteSlots) return FALSE;
  const uint32_t old = palette->entryCount;
  palette->entryCount = entries;
  // Shrinking leaves the dropped words in place, so growing has to clear them: going from 16 to 4
  // and back to 16 blacks out entries 4 to 15.
  for (uint32_t i = old; i < entries; ++i) palette->entries[i] = 0;
  ColourTablesChanged();
  return TRUE;
}

GDIAPI UINT WINAPI SetPaletteEntries(HPALETTE handle, UINT start, UINT entries,
                                     const PALETTEENTRY* source) {
  PaletteObject* palette = CheckedPalette(handle);
  if (palette == nullptr || (source == nullptr && entries != 0)) return 0;
  return StoreEntries(palette, start, entries, source);
}

GDIAPI UINT WINAPI GetPaletteEntries(HPALETTE handle, UINT start, UINT entries,
                                     PALETTEENTRY* destination) {
  const PaletteObject* palette = CheckedPalette(handle);
  if (palette == nullptr) return 0;
  // A null destination asks for the size, whatever start and entries are.
  if (destination == nullptr) return palette->entryCount;
  uint32_t copied = 0;
  // Bounded by the palette's own count, not the slot limit: 10 entries from 16 of a 20-entry
  // palette copy 4.
  for (uint32_t slot = start; copied < entries && slot < palette->entryCount; ++slot, ++copied) {
    StoreWord(destination + copied, palette->entries[slot]);
  }
  return copied;
}

GDIAPI BOOL WINAPI AnimatePalette(HPALETTE handle, UINT start, UINT entries,
                                  const PALETTEENTRY* source) {
  PaletteObject* palette = CheckedPalette(handle);
  if (palette == nullptr || (source == nullptr && entries != 0)) return FALSE;
  uint32_t run = 0;
  for (uint32_t slot = start; run < entries && slot < kPaletteSlots; ++slot, ++run) {
    const uint32_t old = palette->entries[slot];
    // Slots without PC_RESERVED keep their colour but still use up a source entry, so source and
    // slots stay in step.
    if (old & kReservedBit) {
      // Colour comes from the source, flags from the old entry: 0x01102030 animated with
      // 0x04AABBCC gives 0x01AABBCC, still reserved for the next call.
      palette->entries[slot] = (old & 0xFF000000u) | (LoadWord(source + run) & 0x00FFFFFFu);
    }
  }
  ColourTablesChanged();
  // Sends the whole run, unreserved slots included, from the words just updated; the test on start
  // keeps the address inside the array.
  if (displayBinding.setVesaPaletteEntries != nullptr && start < kPaletteSlots) {
    displayBinding.setVesaPaletteEntries(start, run, &palette->entries[start]);
  }
  return TRUE;
}

GDIAPI UINT WINAPI GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
  const PaletteObject* palette = CheckedPalette(handle);
  if (palette == nullptr) return 0;
  // Entries and COLORREF both hold red in the low byte, so nothing is exchanged. An empty palette
  // answers 0.
  return NearestTableIndex(colour, palette->entries, palette->entryCount, false);
}
