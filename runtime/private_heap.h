// The private heap every record of the module comes from.
#pragma once

#include <cstdint>

#include "runtime/module_state.h"

void* PrivateAlloc(uint32_t bytes);
void* PrivateAllocZeroed(uint32_t bytes);
// Non-zero when the block was freed; 0 without a heap (which it never creates).
int PrivateFree(void* block);
// Frees every block at once, and forgets every record.
void DestroyPrivateHeap();

// Records that handles name (DCs and objects) are live records: the heap
// keeps the set of their keys, so that any value can be told to be a live
// record or not by looking it up, without reading memory at it.
//
// A record that dies leaves the set at once, so its handle is refused from
// then on. Its block is held back while kRecordQuarantine further records
// die, so that no new record takes its address, and a stale handle cannot
// name a newer object, until that many deletions later.
constexpr uint32_t kRecordQuarantine = 256;

// A record's key in the set is its address plus its kind: a DC's is its
// address, an object's (bitmap, brush, font, palette, pen, region) lies 4
// bytes into its own block, where no other record starts. So a value whose
// key as a DC is live names a DC, and the check every drawing call makes of
// its DC is one lookup, with no read of the record's tag.
enum RecordKind : uintptr_t { kDcRecord = 0,
                              kObjectRecord = 4 };

inline uintptr_t RecordKey(const void* value, RecordKind kind) { return reinterpret_cast<uintptr_t>(value) + kind; }

// A zeroed block that is a live record of the kind from now on; null when
// the heap or the set cannot grow.
void* AllocRecord(uint32_t bytes, RecordKind kind);
// Takes a live record out of the set; its block stays as it is. Non-zero
// when it was live.
int EndRecord(void* record);
// Ends the record if it is still live, clears its first word (its tag) and
// puts its block in quarantine. Non-zero when the block was a record of the
// heap that had not been freed yet.
int FreeRecord(void* record);
// The same for a DC's record, which does not start its block.
int FreeDcRecord(void* dc);

// The set: open addressing in a table of 2^(32 - shift) slots, a slot
// holding a record's key or 0, each key at or after its home slot with no
// free slot between. Slot 0, the home of 0 (a null DC), always holds
// kReservedSlot, which is no record's key: so null is refused without a
// test of its own.
struct LiveRecordTable {
  uintptr_t* slots;
  uint32_t shift;
};

extern MODULE_STATE LiveRecordTable liveRecords;

constexpr uintptr_t kReservedSlot = 1;

inline uint32_t HomeSlot(uintptr_t key, uint32_t shift) {
  return (static_cast<uint32_t>(key) * 0x9E3779B1u) >> shift;
}

// Whether the table holds the key in its home slot.
inline bool IsKeyAtHome(const LiveRecordTable& table, uintptr_t key) {
  return table.slots[HomeSlot(key, table.shift)] == key;
}

// The rest of the search, past the home slot: out of line, so that every
// check stays short where it is inlined.
bool IsLiveKeyBeyondHome(uintptr_t key);

// True when the value names a live record of the kind in its home slot, as
// most do: the first half of IsLiveRecordOfKind, for a call that leaves the
// rest of the search to a path of its own.
inline bool IsLiveRecordAtHome(const void* value, RecordKind kind) {
  return IsKeyAtHome(liveRecords, RecordKey(value, kind));
}

// The set as the drawing calls' unguarded paths see it: the set itself while
// no mouse pointer needs hiding, a table in which nothing is found while one
// does. So one lookup tells such a path both that its DC is live and that it
// may draw without a PointerGuard; a miss leaves it for the guarded path,
// which asks the set itself.
extern MODULE_STATE LiveRecordTable unguardedRecords;

// Called by the display binding as a mouse driver comes and goes.
void SetDrawingNeedsPointerGuard(bool needsGuard);

// True when the value names a live DC in its home slot and no pointer needs
// hiding.
inline bool IsUnguardedDcAtHome(const void* value) { return IsKeyAtHome(unguardedRecords, RecordKey(value, kDcRecord)); }

// True when the value names a live record of the kind. A few instructions
// when the record sits in its home slot.
inline bool IsLiveRecordOfKind(const void* value, RecordKind kind) {
  return IsLiveRecordAtHome(value, kind) || IsLiveKeyBeyondHome(RecordKey(value, kind));
}

// True when the value names a live record of either kind.
inline bool IsLiveRecord(const void* value) {
  return IsLiveRecordOfKind(value, kObjectRecord) || IsLiveRecordOfKind(value, kDcRecord);
}
