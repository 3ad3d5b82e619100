// Who still draws with an object. Every DC record, live or saved, holds one
// use of each object it names (brush, pen, font, palette, selected bitmap,
// and the bitmap its surface is); a pattern brush holds one of its bitmap.
// DeleteObject refuses an object a DC record still uses.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

void AddUse(HGDIOBJ object);
// A bitmap that was deleted while pattern brushes held it is freed once the
// last user lets it go.
void DropUse(HGDIOBJ object);

// Replaces the object a DC field names, moving the use with it; answers the
// object it replaced.
HGDIOBJ ExchangeUse(HGDIOBJ* field, HGDIOBJ replacement);

// The uses a whole DC record holds: taken when a record is copied into
// being, given back before one is freed or overwritten.
void AddDcUses(const DeviceContext* dc);
void DropDcUses(const DeviceContext* dc);

// True while a DC record uses the object.
bool InUse(HGDIOBJ object);

// A pattern brush's hold on its bitmap.
void AddPatternUse(HBITMAP bitmap);
void DropPatternUse(HBITMAP bitmap);

// Deletes a bitmap no DC uses: freed now, or marked and freed with its last
// pattern brush. The answer is DeleteObject's.
BOOL DeleteUnusedBitmap(HBITMAP bitmap);
