// The colour-table generation: one number for every colour table a DC can
// draw with (a palette's slots, a bitmap's colour table), moved on at each
// change of any of them. An answer found in a table and remembered with the
// generation stays the table's answer while the generation holds.
#pragma once

#include <cstdint>

#include "runtime/module_state.h"

extern MODULE_STATE uint32_t colourTableGeneration;

// Called by everything that writes or releases a palette's slots or a
// bitmap's colour table: every answer and map found before is found again
// on its next use. Never 0, so that a zeroed record's remembered answer is
// never taken for a current one.
inline void ColourTablesChanged() {
  if (++colourTableGeneration == 0) colourTableGeneration = 1;
}
