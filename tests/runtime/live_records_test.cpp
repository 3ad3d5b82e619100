// The private heap's set of live records and its quarantine, through the
// exports that make and delete records.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "runtime/private_heap.h"
#include "tests/support/module_attach.h"

namespace {

HRGN NewRegion() { return CreateRectRgn(0, 0, 1, 1); }

// A record of either kind the set tells apart: an object, or (every fifth)
// a DC, which takes its home slot from an object that holds it.
struct Record {
  HGDIOBJ handle;
  bool isDc;
};

Record NewRecord(size_t i) {
  if (i % 5 == 0) return Record{CreateCompatibleDC(nullptr), true};
  return Record{NewRegion(), false};
}

BOOL Delete(const Record& record) {
  return record.isDc ? DeleteDC(static_cast<HDC>(record.handle)) : DeleteObject(record.handle);
}

// The kind the exports see: a DC only through the DCs' own check.
void ExpectLive(const Record& record) {
  ASSERT_EQ(GetObjectType(record.handle), static_cast<DWORD>(record.isDc ? OBJ_MEMDC : OBJ_REGION));
  ASSERT_EQ(SaveDC(static_cast<HDC>(record.handle)) != 0, record.isDc);
  if (record.isDc) {
    ASSERT_NE(RestoreDC(static_cast<HDC>(record.handle), -1), FALSE);
  }
}

// Far more records than the first table holds, deleted in a random order a
// few at a time: every live one is still found as what it is and every
// deleted one is refused, however the runs of the table were moved.
TEST(LiveRecords, KnowEveryRecordThroughGrowthAndDeletionInAnyOrder) {
  std::mt19937 random(7);
  std::vector<Record> live;
  for (size_t i = 0; i < 5000; ++i) live.push_back(NewRecord(i));
  std::vector<Record> dead;
  while (!live.empty()) {
    std::shuffle(live.begin(), live.end(), random);
    const size_t count = std::min<size_t>(live.size(), 1 + live.size() / 3);
    for (size_t i = 0; i < count; ++i) {
      ASSERT_NE(Delete(live.back()), FALSE);
      dead.push_back(live.back());
      live.pop_back();
    }
    for (const Record& record : live) ExpectLive(record);
    for (const Record& record : dead) {
      ASSERT_EQ(GetObjectType(record.handle), 0u);
      ASSERT_EQ(SaveDC(static_cast<HDC>(record.handle)), 0);
    }
  }
}

// A deleted record's block goes back to the heap at the 256th deletion
// after its own, not before.
TEST(LiveRecords, HoldADeletedBlockForTheQuarantine) {
  std::vector<HRGN> later(kRecordQuarantine);
  HRGN first = NewRegion();
  for (HRGN& region : later) region = NewRegion();
  ASSERT_NE(DeleteObject(first), FALSE);
  for (uint32_t i = 0; i + 1 < kRecordQuarantine; ++i) DeleteObject(later[i]);
  EXPECT_NE(HostHeapOfBlock(first), nullptr);
  DeleteObject(later.back());
  EXPECT_EQ(HostHeapOfBlock(first), nullptr);
}

// A record the set has no room for is not made: when the set cannot grow,
// or when the record's own block cannot be had after it grew. The first
// table, in static storage, takes 16 records.
TEST(LiveRecords, ARecordTheSetCannotTakeIsNotMade) {
  DetachModule();
  AttachModule();
  std::vector<HRGN> regions;
  for (int i = 0; i < 16; ++i) regions.push_back(NewRegion());
  HANDLE heap = HostHeapOfBlock(regions[0]);
  const uint32_t blocks = HostLiveBlocks(heap);
  HostFailAllocationNumber(1);  // the set's growth
  EXPECT_EQ(NewRegion(), nullptr);
  EXPECT_EQ(HostLiveBlocks(heap), blocks);
  HostFailAllocationNumber(2);  // the record, once the set has grown
  EXPECT_EQ(NewRegion(), nullptr);
  EXPECT_EQ(HostLiveBlocks(heap), blocks + 1);
  HostFailAllocationNumber(0);
  regions.push_back(NewRegion());
  for (HRGN region : regions) EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
  EXPECT_EQ(HostLiveBlocks(heap), blocks + 2);
}

// The last detach forgets every record: a handle of the earlier attach names
// nothing, and the set starts afresh.
TEST(LiveRecords, ForgetEveryRecordAtTheLastDetach) {
  HRGN region = NewRegion();
  DetachModule();
  AttachModule();
  EXPECT_EQ(GetObjectType(region), 0u);
  EXPECT_EQ(DeleteObject(region), FALSE);
  HRGN fresh = NewRegion();
  EXPECT_EQ(GetObjectType(fresh), static_cast<DWORD>(OBJ_REGION));
}

}  // namespace
