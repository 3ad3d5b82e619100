// The records of the stock objects: static storage, never freed, handed out
// by GetStockObject like any other handle.
#pragma once

#include "dc/records/brush_object.h"
#include "dc/records/font_object.h"
#include "dc/records/palette_object.h"
#include "dc/records/pen_object.h"

constexpr int kStockBrushCount = 5;
constexpr int kStockPenCount = 2;

extern BrushObject stockBrushes[kStockBrushCount];
extern PenObject stockPens[kStockPenCount];
extern FontObject oemFixedFont;
extern FontObject systemFont;
extern PaletteObject defaultPalette;
