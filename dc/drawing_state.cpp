/*
 * Rebuilds the whole drawing state, whichever field changed.
 */
#include "dc/drawing_state.h"

void RefreshDrawingState(DeviceContext* dc) {
  dc->drawing = ComputeDrawingState(dc);
  if (dc->lastColour.table != dc->pColorTable) dc->lastColour.generation = 0;
}
