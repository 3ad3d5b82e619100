#include "dc/saved_states.h"

#include "dc/device_context.h"
#include "dc/drawing_state.h"
#include "dc/object_uses.h"
#include "exports/gdi32.h"
#include "runtime/private_heap.h"

namespace {

// A saved copy of the record and its number, so that saving and relative
// restores cost the same at any depth. The chain links the records; each
// record is the first member of its block. A saved record holds every field
// but the drawing state the DC keeps, which no call reads from a saved
// state and RestoreDC brings up to date: a deep chain of states then takes
// no more memory than the fields themselves.
struct SavedState {
  uint8_t record[offsetof(DeviceContext, drawing)];
  uint32_t depth;
};

uint32_t SavedDepth(const DeviceContext* dc) {
  return dc->savedStates == nullptr ? 0u : reinterpret_cast<const SavedState*>(dc->savedStates)->depth;
}

// The saved state `steps` links down from the DC (1 is the newest), or null
// when the chain is shorter.
DeviceContext* StateBelow(const DeviceContext* dc, uint32_t steps) {
  if (steps > SavedDepth(dc)) return nullptr;
  DeviceContext* state = dc->savedStates;
  while (--steps != 0) state = state->savedStates;
  return state;
}

// State 0 names no state: restoring it would copy the DC from itself.
DeviceContext* FindTarget(const DeviceContext* dc, int number) {
  if (number == 0) return nullptr;
  if (number < 0) return StateBelow(dc, 0u - static_cast<uint32_t>(number));
  const uint32_t depth = SavedDepth(dc);
  const uint32_t absolute = static_cast<uint32_t>(number);
  if (depth < absolute) return nullptr;
  return StateBelow(dc, depth - absolute + 1u);
}

}  // namespace

GDIAPI int WINAPI SaveDC(HDC handle) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return 0;
  auto* copy = static_cast<SavedState*>(PrivateAlloc(sizeof(SavedState)));
  if (copy == nullptr) return 0;
  __builtin_memcpy(copy->record, dc, sizeof(copy->record));
  AddDcUses(dc);
  copy->depth = SavedDepth(dc) + 1u;
  dc->savedStates = reinterpret_cast<DeviceContext*>(copy->record);
  return static_cast<int>(copy->depth);
}

GDIAPI BOOL WINAPI RestoreDC(HDC handle, int number) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  DeviceContext* target = FindTarget(dc, number);
  if (target == nullptr) return FALSE;
  FreeSavedStates(dc->savedStates, target);
  DropDcUses(dc);
  const bool sameDrawing = SameDrawingFields(dc, target);
  __builtin_memcpy(dc, target, offsetof(DeviceContext, drawing));
  if (!sameDrawing) RefreshDrawingState(dc);
  PrivateFree(target);
  return TRUE;
}

void FreeSavedStates(DeviceContext* newest, const DeviceContext* stop) {
  while (newest != stop) {
    DeviceContext* older = newest->savedStates;
    DropDcUses(newest);
    PrivateFree(newest);
    newest = older;
  }
}
