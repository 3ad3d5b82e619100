/*
 * Deletes a DC, freeing its record last because the saved states and object uses are reached
 * through it.
 */
#include "dc/device_context.h"
#include "dc/object_uses.h"
#include "dc/saved_states.h"
#include "exports/gdi32.h"
#include "runtime/private_heap.h"

GDIAPI BOOL WINAPI DeleteDC(HDC handle) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  FreeSavedStates(dc->savedStates, nullptr);
  DropDcUses(dc);
  FreeDcRecord(dc);
  return TRUE;
}
