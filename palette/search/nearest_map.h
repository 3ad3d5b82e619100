// The nearest-entry search over the colour tables objects own (a palette's
// slots, a bitmap's colour table), at the cost of two table lookups per
// colour. Answers are those of the plain search. Colour space is cut into
// cells of 8 levels of each byte (the top five bits); a cell names a block
// holding the answer for each of its 512 colours, computed only among the
// entries that can be nearest to some colour inside the cell (proved from
// the cell's bounds). A cell whose colours all have one answer names that
// index's shared block. Cells are built when first asked for and kept per
// table until any colour table changes.
#pragma once

#include <cstdint>

#include "palette/search/nearest_blocks.h"
#include "palette/search/table_generation.h"

// NearestColourTableIndex(colour, table, entries), where each entry has its
// bytes 0 and 2 exchanged first when `exchangeRedBlue` (a palette's slots
// searched with a colour in RGBQUAD order). The table must be one that
// announces its changes (ColourTablesChanged).
uint32_t NearestTableIndex(uint32_t colour, const void* table, uint32_t entries,
                           bool exchangeRedBlue);

// The same for a run of colours (RGBQUAD order, fourth byte ignored).
void MapColoursToTableIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                              const void* table, uint32_t entries, bool exchangeRedBlue);

// A table's map as a row of pixels reads it. `cells` holds the address at
// which each cell's block starts (0: not built yet); the answer for a colour
// is the byte NearestCellOffset(colour) past cells[NearestCell(colour)].
struct NearestMap;
struct NearestLookup {
  const uintptr_t* cells;
  NearestMap* map;
};

// The map of a table about to be asked for `colours` colours; false when the
// table is searched directly (a short table, one asked for few colours since
// it changed, or no memory for a map): then MapColoursToTableIndexes answers.
bool NearestLookupFor(const void* table, uint32_t entries, bool exchangeRedBlue,
                      uint32_t colours, NearestLookup* lookup);

// Builds a cell of the map and answers the address at which its block
// starts. When no block is free, the answer for the colour at `offset` alone
// is put in block 0, whose address is answered instead.
uintptr_t BuildNearestCell(NearestMap* map, uint32_t cell, uint32_t offset);

// The top five bits of each byte.
inline uint32_t NearestCell(uint32_t colour) {
  return ((colour >> 9) & 0x7C00u) | ((colour >> 6) & 0x3E0u) | ((colour >> 3) & 0x1Fu);
}

// The low three bits of each byte gathered by one multiply: of its three
// shifted copies, bits 16-24 hold byte 2's bits, then byte 1's, then byte 0's.
inline uint32_t NearestCellOffset(uint32_t colour) {
  return (((colour & 0x070707u) * 0x400801u) >> 16) & 0x1FFu;
}

inline uint8_t LookedUpIndex(const NearestLookup& lookup, uint32_t colour) {
  const uint32_t cell = NearestCell(colour);
  const uint32_t offset = NearestCellOffset(colour);
  uintptr_t block = lookup.cells[cell];
  if (__builtin_expect(block == 0, 0)) block = BuildNearestCell(lookup.map, cell, offset);
  return reinterpret_cast<const uint8_t*>(block)[offset];
}

// The answer for a colour from the address of its cell's entry
// (lookup.cells + NearestCell) and its offset in the block, the cell built
// first when it is not yet.
inline uint8_t NearestAnswerAt(const NearestLookup& lookup, uintptr_t entryAddress, uint32_t offset) {
  const auto* entry = reinterpret_cast<const uintptr_t*>(entryAddress);
  uintptr_t block = *entry;
  if (__builtin_expect(block == 0, 0)) {
    block = BuildNearestCell(lookup.map, static_cast<uint32_t>(entry - lookup.cells), offset);
  }
  return reinterpret_cast<const uint8_t*>(block)[offset];
}
