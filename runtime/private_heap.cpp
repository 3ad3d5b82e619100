#include "runtime/private_heap.h"

#include "platform/kernel32.h"

namespace {

HANDLE privateHeap = nullptr;
uint8_t heapIsProcessHeap = 0;

constexpr SIZE_T kInitialHeapSize = 0x10000;

void EnsurePrivateHeap() {
  if (privateHeap != nullptr) return;
  HANDLE heap = HeapCreate(0, kInitialHeapSize, 0);
  if (heap == nullptr) {
    heap = GetProcessHeap();
    heapIsProcessHeap = 1;
  }
  privateHeap = heap;
}

// Until the first record is made, and again after the heap is destroyed,
// the set lives in static storage, so that a lookup never meets a null
// table.
constexpr uint32_t kStaticShift = 27;
constexpr uint32_t kStaticSlots = 1u << (32 - kStaticShift);
uintptr_t staticSlots[kStaticSlots] = {kReservedSlot};
uint32_t liveCount = 0;

// The table the unguarded drawing paths look DCs up in while a pointer must
// be hidden: two slots, each holding a value whose home is the other slot,
// so that no value is found.
uintptr_t guardedSlots[2] = {kReservedSlot, 0};
constexpr uint32_t kGuardedShift = 31;
bool drawingNeedsGuard = false;

void UpdateUnguardedRecords() {
  unguardedRecords = drawingNeedsGuard ? LiveRecordTable{guardedSlots, kGuardedShift} : liveRecords;
}

// Blocks of dead records, oldest first from quarantineNext once the ring is
// full.
void* quarantine[kRecordQuarantine];
uint32_t quarantineCount = 0;
uint32_t quarantineNext = 0;

uint32_t SlotCount(uint32_t shift) { return 1u << (32 - shift); }

uint32_t NextSlot(uint32_t slot, uint32_t shift) { return (slot + 1) & (SlotCount(shift) - 1); }

// Heap blocks are 8-byte aligned, so an object's key is 4 more than a
// multiple of 8.
bool IsObjectKey(uintptr_t key) { return (key & 7) == kObjectRecord; }

// A DC takes its home slot from an object that holds it, and the object
// moves to the next free slot, so that every DC whose home slot no other DC
// holds is found at once by the drawing calls' check. Each key stays at or
// after its home slot with no free slot between.
void PlaceKey(uintptr_t* slots, uint32_t shift, uintptr_t key) {
  uint32_t slot = HomeSlot(key, shift);
  if (!IsObjectKey(key) && IsObjectKey(slots[slot])) {
    const uintptr_t moved = slots[slot];
    slots[slot] = key;
    key = moved;
  }
  while (slots[slot] != 0) slot = NextSlot(slot, shift);
  slots[slot] = key;
}

// The table is kept at most half full, so that searches stay short.
bool MakeRoomForRecord() {
  const uint32_t shift = liveRecords.shift;
  if (2 * (liveCount + 1) <= SlotCount(shift)) return true;
  auto* slots = static_cast<uintptr_t*>(PrivateAllocZeroed(2 * SlotCount(shift) * sizeof(uintptr_t)));
  if (slots == nullptr) return false;
  slots[0] = kReservedSlot;
  for (uint32_t i = 1; i < SlotCount(shift); ++i) {
    if (liveRecords.slots[i] != 0) PlaceKey(slots, shift - 1, liveRecords.slots[i]);
  }
  if (liveRecords.slots != staticSlots) PrivateFree(liveRecords.slots);
  liveRecords = LiveRecordTable{slots, shift - 1};
  UpdateUnguardedRecords();
  return true;
}

// The slot that holds the key, or the table's size when none does.
uint32_t SlotOf(uintptr_t key) {
  const uint32_t shift = liveRecords.shift;
  uint32_t slot = HomeSlot(key, shift);
  while (liveRecords.slots[slot] != 0) {
    if (liveRecords.slots[slot] == key) return slot;
    slot = NextSlot(slot, shift);
  }
  return SlotCount(shift);
}

// Empties a slot and moves later records of the same run back into it
// where their home slot allows, so that no search stops short of them. The
// reserved slot never moves and is never emptied: searches pass it as any
// full slot.
void EmptySlot(uint32_t hole) {
  const uint32_t shift = liveRecords.shift;
  uintptr_t* slots = liveRecords.slots;
  for (uint32_t slot = NextSlot(hole, shift); slots[slot] != 0; slot = NextSlot(slot, shift)) {
    if (slot == 0) continue;
    const uint32_t home = HomeSlot(slots[slot], shift);
    // Distances forward, round the end of the table: the record may fill the
    // hole when its home is not between the hole and its slot.
    const uint32_t mask = SlotCount(shift) - 1;
    if (((slot - home) & mask) >= ((slot - hole) & mask)) {
      slots[hole] = slots[slot];
      hole = slot;
    }
  }
  slots[hole] = 0;
}

void PutInQuarantine(void* block) {
  if (quarantineCount < kRecordQuarantine) {
    quarantine[quarantineCount++] = block;
    return;
  }
  PrivateFree(quarantine[quarantineNext]);
  quarantine[quarantineNext] = block;
  quarantineNext = (quarantineNext + 1) % kRecordQuarantine;
}

// With the process heap the blocks outlive the module's last detach, so the
// table and the quarantine are given back first; records the program never
// deleted stay where they are, as with any heap.
void ForgetRecords() {
  if (heapIsProcessHeap != 0) {
    for (uint32_t i = 0; i < quarantineCount; ++i) PrivateFree(quarantine[i]);
    if (liveRecords.slots != staticSlots) PrivateFree(liveRecords.slots);
  }
  quarantineCount = 0;
  quarantineNext = 0;
  for (uintptr_t& slot : staticSlots) slot = 0;
  staticSlots[0] = kReservedSlot;
  liveRecords = LiveRecordTable{staticSlots, kStaticShift};
  UpdateUnguardedRecords();
  liveCount = 0;
}

// Whether a DC at this address would find its home slot held by another DC
// or by the reserved slot, which no DC can take from them.
bool DcHomeIsTaken(const void* block) {
  const uint32_t home = HomeSlot(RecordKey(block, kDcRecord), liveRecords.shift);
  return home == 0 || (liveRecords.slots[home] != 0 && !IsObjectKey(liveRecords.slots[home]));
}

// A DC's record lies at one of kDcPlaces places 8 bytes apart in a block
// a little larger than the record, at the first whose home slot is its own:
// the DC then sits in its home slot for as long as it lives, since a larger
// table splits every slot in two and keeps different homes different. The
// word before the record holds its distance from the block's start.
constexpr uint32_t kDcPlaces = 8;
constexpr uint32_t kDcFirstPlace = 8;
constexpr uint32_t kDcSlack = kDcFirstPlace + 8 * (kDcPlaces - 1);

void* PlaceDcInBlock(uint8_t* block) {
  uint32_t offset = kDcFirstPlace;
  while (offset < kDcSlack && DcHomeIsTaken(block + offset)) offset += 8;
  __builtin_memcpy(block + offset - 4, &offset, 4);
  return block + offset;
}

uint8_t* DcBlockOf(void* record) {
  uint32_t offset;
  __builtin_memcpy(&offset, static_cast<uint8_t*>(record) - 4, 4);
  return static_cast<uint8_t*>(record) - offset;
}

}  // namespace

LiveRecordTable liveRecords = {staticSlots, kStaticShift};
LiveRecordTable unguardedRecords = {staticSlots, kStaticShift};

void SetDrawingNeedsPointerGuard(bool needsGuard) {
  drawingNeedsGuard = needsGuard;
  UpdateUnguardedRecords();
}

void* PrivateAlloc(uint32_t bytes) {
  EnsurePrivateHeap();
  return HeapAlloc(privateHeap, 0, bytes);
}

void* PrivateAllocZeroed(uint32_t bytes) {
  EnsurePrivateHeap();
  return HeapAlloc(privateHeap, HEAP_ZERO_MEMORY, bytes);
}

int PrivateFree(void* block) {
  if (privateHeap == nullptr) return 0;
  return HeapFree(privateHeap, 0, block);
}

void DestroyPrivateHeap() {
  ForgetRecords();
  HANDLE heap = __atomic_exchange_n(&privateHeap, nullptr, __ATOMIC_SEQ_CST);
  if (heap != nullptr && heapIsProcessHeap == 0) HeapDestroy(heap);
}

void* AllocRecord(uint32_t bytes, RecordKind kind) {
  if (!MakeRoomForRecord()) return nullptr;
  void* record;
  if (kind == kDcRecord) {
    auto* block = static_cast<uint8_t*>(PrivateAllocZeroed(bytes + kDcSlack));
    if (block == nullptr) return nullptr;
    record = PlaceDcInBlock(block);
  } else {
    record = PrivateAllocZeroed(bytes);
    if (record == nullptr) return nullptr;
  }
  PlaceKey(liveRecords.slots, liveRecords.shift, RecordKey(record, kind));
  ++liveCount;
  return record;
}

int EndRecord(void* record) {
  const RecordKind kind = IsLiveRecordOfKind(record, kObjectRecord) ? kObjectRecord : kDcRecord;
  const uint32_t slot = SlotOf(RecordKey(record, kind));
  if (slot == SlotCount(liveRecords.shift)) return 0;
  EmptySlot(slot);
  --liveCount;
  return 1;
}

namespace {

// Ends the record, clears its tag and holds back the block it lies in.
int FreeRecordIn(void* record, void* block) {
  if (privateHeap == nullptr || record == nullptr) return 0;
  EndRecord(record);
  *static_cast<uint32_t*>(record) = 0;
  PutInQuarantine(block);
  return 1;
}

}  // namespace

int FreeRecord(void* record) { return FreeRecordIn(record, record); }

int FreeDcRecord(void* dc) { return dc == nullptr ? 0 : FreeRecordIn(dc, DcBlockOf(dc)); }

// Records are aligned heap blocks and kinds are even, so an odd key (the
// reserved slot's among them) is none.
bool IsLiveKeyBeyondHome(uintptr_t key) {
  return (key & 1) == 0 && SlotOf(key) != SlotCount(liveRecords.shift);
}
