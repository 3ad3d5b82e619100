// The nearest-entry search over the colour tables objects own (a palette's
// slots, a bitmap's colour table), at the cost of a table lookup per colour.
// Answers are those of the plain search: a coarse grid over colour space
// whose cells each list only the entries that can be nearest to some colour
// inside the cell, proved from the cell's bounds, refined into finer cells.
// Cells are built when first asked for and kept per table until any colour
// table changes.
#pragma once

#include <cstdint>

// NearestColourTableIndex(colour, table, entries), where each entry has its
// bytes 0 and 2 exchanged first when `exchangeRedBlue` (a palette's slots
// searched with a colour in RGBQUAD order). The table must be one that
// announces its changes (ColourTablesChanged).
uint32_t NearestTableIndex(uint32_t colour, const void* table, uint32_t entries,
                           bool exchangeRedBlue);

// The same for a run of colours (RGBQUAD order, fourth byte ignored).
void MapColoursToTableIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                              const void* table, uint32_t entries, bool exchangeRedBlue);

// Called by everything that writes or releases a palette's slots or a
// bitmap's colour table: every map built before is rebuilt on its next use.
void ColourTablesChanged();
