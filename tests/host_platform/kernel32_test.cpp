// The KERNEL32 subset of the host platform: heaps and their observations,
// files, strings and modules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/host_control.h"
#include "platform/kernel32.h"
#include "tests/support/temporary_file.h"

namespace {

// Exercises the host's heap, file, string and module calls, then reads the host's own counters and
// lookups to see what they recorded. Heap faults and counts, like module redirections, outlast a
// single test, so the two fixtures clear them. Many expectations are exact totals or positions
// that build up from call to call, so adding or moving a call within a test changes the numbers
// after it.
class HostHeaps : public ::testing::Test {
 protected:
  // Clearing first makes the counts start from zero whatever ran before; clearing afterwards keeps
  // an armed fault from reaching the next test.
  void SetUp() override { HostResetHeapControl(); }
  void TearDown() override { HostResetHeapControl(); }
};

TEST_F(HostHeaps, TrackBlocksUntilTheHeapIsDestroyed) {
  HANDLE heap = HeapCreate(0, 0x10000, 0);
  ASSERT_NE(heap, nullptr);
  auto* zeroed = static_cast<uint8_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
  void* plain = HeapAlloc(heap, 0, 16);
  ASSERT_NE(zeroed, nullptr);
  ASSERT_NE(plain, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(zeroed[i], 0) << i;
  EXPECT_EQ(HostLiveBlocks(heap), 2u);
  EXPECT_EQ(HostHeapOfBlock(plain), heap);
  EXPECT_EQ(HeapFree(heap, 0, plain), TRUE);
  EXPECT_EQ(HostLiveBlocks(heap), 1u);
  EXPECT_EQ(HeapDestroy(heap), TRUE);
  EXPECT_FALSE(HostHeapExists(heap));
  // This block was never freed by itself, so destroying the heap must drop its record as well.
  EXPECT_EQ(HostHeapOfBlock(zeroed), nullptr);
  const HostHeapCounts counts = HostGetHeapCounts();
  EXPECT_EQ(counts.heapsCreated, 1u);
  EXPECT_EQ(counts.heapsDestroyed, 1u);
  EXPECT_EQ(counts.rejectedCalls, 0u);
}

TEST_F(HostHeaps, RejectForeignBlocksDoubleFreesAndDeadHeaps) {
  HANDLE first = HeapCreate(0, 0, 0);
  HANDLE second = HeapCreate(0, 0, 0);
  void* block = HeapAlloc(first, 0, 8);
  EXPECT_EQ(HeapFree(second, 0, block), FALSE);
  // Success here also shows that the refused free through the wrong heap left the block live.
  EXPECT_EQ(HeapFree(first, 0, block), TRUE);
  EXPECT_EQ(HeapFree(first, 0, block), FALSE);
  EXPECT_EQ(HeapDestroy(first), TRUE);
  EXPECT_EQ(HeapDestroy(first), FALSE);
  EXPECT_EQ(HeapAlloc(first, 0, 8), nullptr);
  EXPECT_EQ(HeapDestroy(GetProcessHeap()), FALSE);
  EXPECT_TRUE(HostHeapExists(GetProcessHeap()));
  // The five are the free through the wrong heap, the second free, the second destroy, the
  // allocation from a dead heap and the destroy of the process heap. Refused destroys count as
  // calls too, which gives three; the second heap is destroyed only after the counts are read.
  EXPECT_EQ(HostGetHeapCounts().rejectedCalls, 5u);
  EXPECT_EQ(HostGetHeapCounts().heapDestroyCalls, 3u);
  HeapDestroy(second);
}

// Blocks freed out of order leave every other block known, and each freed
// one unknown, through the table's growth and its removals.
TEST_F(HostHeaps, KnowEachLiveBlockAfterFreesInAnyOrder) {
  HANDLE heap = HeapCreate(0, 0, 0);
  std::vector<void*> blocks;
  for (uint32_t i = 0; i < 3000; ++i) blocks.push_back(HeapAlloc(heap, 0, 1 + i % 97));
  std::vector<bool> live(blocks.size(), true);
  // This pass frees 1000 blocks, and the next, running backwards, frees the 286 multiples of 7
  // that are not multiples of 3, so 1714 stay live.
  for (size_t i = 0; i < blocks.size(); i += 3) {
    ASSERT_EQ(HeapFree(heap, 0, blocks[i]), TRUE) << i;
    live[i] = false;
  }
  // The test compares before it decrements, so the body sees 2999 down to 0 and the unsigned index
  // never wraps inside it.
  for (size_t i = blocks.size(); i-- > 0;) {
    if (i % 7 == 0 && live[i]) {
      ASSERT_EQ(HeapFree(heap, 0, blocks[i]), TRUE) << i;
      live[i] = false;
    }
  }
  uint32_t remaining = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Nothing is allocated after the frees, so no freed address can have been handed out again by
    // this heap.
    ASSERT_EQ(HostHeapOfBlock(blocks[i]), live[i] ? heap : nullptr) << i;
    remaining += live[i] ? 1u : 0u;
  }
  EXPECT_EQ(HostLiveBlocks(heap), remaining);
  // Block 0 went in the first pass, so this is the single rejected call counted below.
  EXPECT_EQ(HeapFree(heap, 0, blocks[0]), FALSE);
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (live[i]) {
      ASSERT_EQ(HeapFree(heap, 0, blocks[i]), TRUE) << i;
    }
  }
  EXPECT_EQ(HostLiveBlocks(heap), 0u);
  EXPECT_EQ(HostGetHeapCounts().rejectedCalls, 1u);
  HeapDestroy(heap);
}

TEST_F(HostHeaps, InjectedFaultsFailOnceWhereAsked) {
  HostFailHeapCreate(true);
  EXPECT_EQ(HeapCreate(0, 0, 0), nullptr);
  HostFailHeapCreate(false);
  HANDLE heap = HeapCreate(0, 0, 0);
  ASSERT_NE(heap, nullptr);
  // The number counts allocations from here on: the first succeeds, the second fails, and the
  // third succeeds because the fault is spent.
  HostFailAllocationNumber(2);
  EXPECT_NE(HeapAlloc(heap, 0, 4), nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 4), nullptr);
  EXPECT_NE(HeapAlloc(heap, 0, 4), nullptr);
  EXPECT_EQ(HostLiveBlocks(heap), 2u);
  HeapDestroy(heap);
}

TEST_F(HostHeaps, FixedSizeHeapRefusesToGrow) {
  HANDLE heap = HeapCreate(0, 0, 100);
  ASSERT_NE(HeapAlloc(heap, 0, 60), nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 60), nullptr);
  // 60 + 40 is exactly the maximum of 100, so the limit itself is allowed and only requested bytes
  // count against it.
  void* last = HeapAlloc(heap, 0, 40);
  EXPECT_NE(last, nullptr);
  // In 32 bits 100 + 0xFFFFFFFF wraps to 99, which would pass a check made on the plain sum.
  EXPECT_EQ(HeapAlloc(heap, 0, 0xFFFFFFFFu), nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 30), nullptr);
  // Freeing gives the 40 bytes back, so the next 30 fit at 60 + 30 = 90.
  ASSERT_EQ(HeapFree(heap, 0, last), TRUE);
  EXPECT_NE(HeapAlloc(heap, 0, 30), nullptr);
  HeapDestroy(heap);
}

TEST(HostFiles, ReadSeekAndClose) {
  const TempFile temporary(std::vector<uint8_t>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
  const char* path = temporary.path();
  ASSERT_STRNE(path, "");
  const HFILE file = _lopen(path, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  // The count is absolute, so it holds only if earlier tests closed their files.
  EXPECT_EQ(HostOpenFiles(), 1u);
  EXPECT_EQ(_llseek(file, 0, FILE_END), 10);
  EXPECT_EQ(_llseek(file, 4, FILE_BEGIN), 4);
  char buffer[8] = {};
  EXPECT_EQ(_lread(file, buffer, 3), 3u);
  EXPECT_STREQ(buffer, "456");
  // Reading three bytes from offset 4 left the position at 7, and one more makes 8. Two of the ten
  // bytes remain, so the next read comes back short, and the one after it returns 0 at the end of
  // the file.
  EXPECT_EQ(_llseek(file, 1, FILE_CURRENT), 8);
  EXPECT_EQ(_lread(file, buffer, 8), 2u);
  EXPECT_EQ(_lread(file, buffer, 8), 0u);
  EXPECT_EQ(_llseek(file, -1, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 0, 7), HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(HostOpenFiles(), 0u);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(_lopen((std::string(path) + "-missing").c_str(), OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
}

struct CompareCase {
  const char* a;
  const char* b;
  int sign;
};

TEST(HostStrings, CompareIgnoringAsciiCase) {
  const CompareCase cases[] = {
      // clang-format off
      {"System", "SYSTEM", 0}, {"abc", "abd", -1}, {"abd", "ABC", 1}, {"ab", "abc", -1},
      {"", "", 0},             {nullptr, "", 0},   {nullptr, "a", -1}, {"a", nullptr, 1},
      {"[", "a", -1},  // '[' sorts before every letter once letters are folded to lower case
      // clang-format on
  };
  for (const CompareCase& c : cases) {
    // Only the sign of the result is promised, so it is reduced to -1, 0 or 1: a result of 25
    // gives 1 - 0 = 1. Null strings are replaced in the message because they cannot be streamed.
    const int result = lstrcmpiA(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
  }
}

TEST(HostStrings, CopyAndMeasure) {
  char buffer[8];
  EXPECT_EQ(lstrcpyA(buffer, "font"), buffer);
  EXPECT_STREQ(buffer, "font");
  EXPECT_EQ(lstrlenA("font"), 4);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  const WCHAR wide[] = {'a', 'b', 0};
  EXPECT_EQ(lstrlenW(wide), 2);
  EXPECT_EQ(lstrlenW(nullptr), 0);
}

TEST(HostLastError, IsKeptPerCall) {
  SetLastError(120);
  EXPECT_EQ(GetLastError(), 120u);
}

class HostModules : public ::testing::Test {
 protected:
  void TearDown() override { HostResetModuleControl(); }
};

TEST_F(HostModules, LoadsFromTheProgramDirectoryUnderEitherName) {
  EXPECT_EQ(GetModuleHandleA("LFBDRV"), nullptr);
  HMODULE module = LoadLibraryA("LFBDRV");
  ASSERT_NE(module, nullptr);
  // Both names give the same handle, but each load adds a reference, so two frees are needed
  // before the module is gone.
  EXPECT_EQ(LoadLibraryA("LFBDRV.so"), module);
  EXPECT_EQ(GetModuleHandleA("LFBDRV"), module);
  EXPECT_NE(GetProcAddress(module, "GetVesaModeInfo"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
  EXPECT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(GetModuleHandleA("LFBDRV"), nullptr);
  EXPECT_EQ(LoadLibraryA("NO_SUCH_MODULE"), nullptr);
}

TEST_F(HostModules, RedirectsAndRefusesNames) {
  HostRedirectModule("LFBDRV", "LFBDRV_NOMOUSE");
  HMODULE module = LoadLibraryA("LFBDRV");
  ASSERT_NE(module, nullptr);
  // The missing function shows that the redirected module was loaded under the usual name; after
  // the reset below, the same name finds it again.
  EXPECT_EQ(GetProcAddress(module, "VesaMouseInit"), nullptr);
  EXPECT_NE(GetProcAddress(module, "GetVesaMode"), nullptr);
  FreeLibrary(module);
  HostRefuseModule("LFBDRV");
  EXPECT_EQ(LoadLibraryA("LFBDRV"), nullptr);
  HostResetModuleControl();
  module = LoadLibraryA("LFBDRV");
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "VesaMouseInit"), nullptr);
  FreeLibrary(module);
  const HostModuleCounts counts = HostGetModuleCounts();
  EXPECT_EQ(counts.loadLibraryFailures, 1u);
}

}  // namespace
