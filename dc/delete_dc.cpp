#include "dc/device_context.h"
#include "runtime/private_heap.h"

GDIAPI BOOL WINAPI DeleteDC(HDC handle) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  DeviceContext* saved = dc->savedStates;
  while (saved != nullptr) {
    DeviceContext* older = saved->savedStates;
    PrivateFree(saved);
    saved = older;
  }
  PrivateFree(dc);
  return TRUE;
}
