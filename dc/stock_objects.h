// The predefined brushes, pens, fonts and palette handed out by
// GetStockObject (their records: dc/records/stock_records.h).
#pragma once

#include "platform/win32.h"

// The stock object of a GetStockObject index, null for an index that names
// none.
HGDIOBJ StockObject(int index);

// Drops the built-in font data so that the next request rebuilds it at the
// new cell height.
void ReleaseStockFonts();
