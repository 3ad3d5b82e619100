// A count of the changes of every colour table a DC can draw with (a
// palette's slots, a bitmap's colour table): an answer found in a table and
// remembered with the count stays the table's answer while the count holds.
#pragma once

#include <cstdint>

extern uint32_t colourTableGeneration;

// Called wherever a table changes or is released. Never 0, so that a
// zeroed record's remembered answer is never taken for a current one.
inline void CountColourTableChange() {
  if (++colourTableGeneration == 0) colourTableGeneration = 1;
}
