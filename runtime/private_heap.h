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
// keeps the set of their addresses, so that any value can be told to be a
// live record or not by looking it up, without reading memory at it.
//
// A record that dies leaves the set at once, so its handle is refused from
// then on. Its block is held back while kRecordQuarantine further records
// die, so that no new record takes its address, and a stale handle cannot
// name a newer object, until that many deletions later.
constexpr uint32_t kRecordQuarantine = 256;

// A zeroed block that is a live record from now on; null when the heap or
// the set cannot grow.
void* AllocRecord(uint32_t bytes);
// Takes a live record out of the set; its block stays as it is. Non-zero
// when it was live.
int EndRecord(void* record);
// Ends the record if it is still live, clears its first word (its tag) and
// puts its block in quarantine. Non-zero when the block was a record of the
// heap that had not been freed yet.
int FreeRecord(void* record);

// The set: open addressing in a table of 2^(32 - shift) slots, a slot
// holding a record's address or 0, each address at or after its home slot
// with no free slot between. Slot 0, the home of null, always holds
// kReservedSlot, which is no record's address: so null is refused without
// a test of its own.
struct LiveRecordTable {
  uintptr_t* slots;
  uint32_t shift;
};

extern MODULE_STATE LiveRecordTable liveRecords;

constexpr uintptr_t kReservedSlot = 1;

inline uint32_t HomeSlot(uintptr_t address, uint32_t shift) {
  return (static_cast<uint32_t>(address) * 0x9E3779B1u) >> shift;
}

// The rest of the search, past the home slot: out of line, so that every
// check stays short where it is inlined.
bool IsLiveRecordBeyondHome(uintptr_t address);

// True when the value is the address of a live record in its home slot, as
// most are: the first half of IsLiveRecord, for a call that leaves the rest
// of the search to a path of its own.
inline bool IsLiveRecordAtHome(const void* value) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(value);
  return liveRecords.slots[HomeSlot(address, liveRecords.shift)] == address;
}

// True when the value is the address of a live record. A few instructions
// when the record sits in its home slot.
inline bool IsLiveRecord(const void* value) {
  return IsLiveRecordAtHome(value) || IsLiveRecordBeyondHome(reinterpret_cast<uintptr_t>(value));
}
