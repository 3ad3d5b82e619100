// Type tags in the first word of every object record: four characters with
// the first in the most significant byte.
//
// A handle is a record's address, and any value may arrive as one: a handle
// is read only once it is known to name a live record (a record of the
// private heap not yet deleted, or a stock object), so a deleted handle or a
// made-up value is refused without touching memory at it.
#pragma once

#include <cstdint>

#include "runtime/private_heap.h"

enum ObjectTag : uint32_t {
  kTagBitmap = 0x4249544Du,   // 'BITM'
  kTagBrush = 0x42525553u,    // 'BRUS'
  kTagDc = 0x44434F42u,       // 'DCOB'
  kTagFont = 0x464F4E54u,     // 'FONT'
  kTagPalette = 0x50414C45u,  // 'PALE'
  kTagPen = 0x50454E20u,      // 'PEN '
  kTagRegion = 0x52474E20u,   // 'RGN '
};

// True for the records GetStockObject hands out: they live in static
// storage and are never freed.
bool IsStockObject(const void* handle);

// The tag of a record the caller holds (a DC's selected objects, a pattern
// brush's bitmap): one that cannot have died while held.
inline uint32_t TagOf(const void* record) { return *static_cast<const uint32_t*>(record); }

// A record the caller holds, or null when it holds none or one of another
// kind.
template <typename Record>
inline Record* HeldRecord(void* record, ObjectTag tag) {
  return record != nullptr && TagOf(record) == tag ? static_cast<Record*>(record) : nullptr;
}

// The tag of the record a handle names, or 0 when it names no live record
// (of the private heap, or a stock object). Out of line: the objects' calls
// are many and none is a drawing call; the DCs' check (CheckedDc) is in
// line.
uint32_t LiveTag(const void* handle);

// True when the handle names a live record that carries the tag.
inline bool HasTag(const void* handle, ObjectTag tag) { return LiveTag(handle) == tag; }
