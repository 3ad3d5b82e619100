// The records of the stock objects: static storage, never freed, handed out
// by GetStockObject like any other handle.
#pragma once

#include "dc/records/brush_object.h"
#include "dc/records/font_object.h"
#include "dc/records/palette_object.h"
#include "dc/records/pen_object.h"
#include "runtime/module_state.h"

constexpr int kStockBrushCount = 5;
constexpr int kStockPenCount = 2;

extern MODULE_STATE BrushObject stockBrushes[kStockBrushCount];
extern MODULE_STATE PenObject stockPens[kStockPenCount];
extern MODULE_STATE FontObject oemFixedFont;
extern MODULE_STATE FontObject systemFont;
extern MODULE_STATE PaletteObject defaultPalette;
