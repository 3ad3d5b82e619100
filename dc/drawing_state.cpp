#include "dc/drawing_state.h"

void RefreshDrawingState(DeviceContext* dc) { dc->drawing = ComputeDrawingState(dc); }
