// The fast kernels and fills against their plain forms, byte for byte, on
// runs of every length and starting alignment, and the forms an attach
// chooses.
#include <gtest/gtest.h>

#include <vector>

#include "raster/kernels/blit_kernels.h"
#include "raster/formats/chosen_forms.h"
#include "raster/kernels/span_fill.h"
#include "runtime/module_entry.h"
#include "tests/support/guarded_surface.h"

namespace {

// Spare bytes at each end of a buffer. With 48, a second row placed 24 bytes before the first
// still starts at least 24 bytes inside the buffer, which leaves room to see stray writes in front
// of it.
constexpr uint32_t kSlack = 48;

// The processor's features, with the forms chosen for them as an attach
// would (this program links the core without the module's loader).
const ProcessorFeatures& Processor() {
  static const ProcessorFeatures processor = ReadProcessorFeatures();
  ChooseForms(processor);
  return processor;
}

// The kernel sets this processor can run, each with its name.
struct KernelSet {
  const char* name;
  KernelRows rows;
  bool runs;
};

std::vector<KernelSet> FastKernelSets() {
  return {{"SSE2", Sse2KernelRows(), Processor().sse2}, {"SSE4.1", Sse41KernelRows(), Processor().sse41}};
}

// A set names each pair once, and only pairs the plain set can draw; the
// plain set draws every pair with a destination of 8 bits or more.
TEST(KernelRows, NameEachDrawablePairOnce) {
  std::vector<KernelSet> sets = FastKernelSets();
  sets.push_back({"plain", PlainKernelRows(), true});
  for (const KernelSet& set : sets) {
    bool named[kFormatCount][kFormatCount] = {};
    for (uint32_t k = 0; k < set.rows.count; ++k) {
      const KernelRow& row = set.rows.rows[k];
      SCOPED_TRACE(testing::Message() << set.name << " pair " << row.dst << "," << row.src);
      ASSERT_LT(row.dst, kFormatCount);
      ASSERT_LT(row.src, kFormatCount);
      EXPECT_FALSE(named[row.dst][row.src]);
      named[row.dst][row.src] = true;
      EXPECT_NE(row.kernel, nullptr);
      EXPECT_NE(PlainBlitKernel(row.dst, row.src), nullptr);
    }
    if (set.rows.rows == PlainKernelRows().rows) {
      EXPECT_EQ(set.rows.count, 5u * kFormatCount);
    }
  }
  EXPECT_EQ(PlainBlitKernel(kFormat4, kFormat8), nullptr);
  EXPECT_EQ(PlainBlitKernel(kFormatNone, kFormat8), nullptr);
}

// Bytes of `count` pixels of a format, a part byte counted whole.
uint32_t RowBytes(PixelFormat format, uint32_t count) {
  switch (format) {
    case kFormat1: return (count + 7) / 8;
    case kFormat4: return (count + 1) / 2;
    case kFormat8: return count;
    case kFormat24: return 3 * count;
    case kFormat32: return 4 * count;
    default: return 2 * count;
  }
}

// Each row of each fast set against the plain kernel of its pair; a set
// only where the processor runs it. Two lines each time: the second before
// the first in memory, right after it (a few bytes on or none) as in a
// bitmap of the lines alone, or 4 KiB after it as in a frame.
void ExpectPlainKernelsBytes(const KernelSet& set) {
  TestRandom random(17);
  uint32_t lookup[256];
  for (uint32_t& entry : lookup) entry = random.Next();
  uint32_t table[256];
  for (uint32_t& entry : table) entry = random.Next();
  const BlitContext context{lookup, table, 256, false};
  enum Layout { kGoingUp,
                kFollowingOn,
                kFrameApart };
  constexpr size_t kSize = 4096 + 4 * 700 + 2 * kSlack + 32;
  std::vector<uint8_t> source(kSize);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Next() >> 5);
  for (uint32_t k = 0; k < set.rows.count; ++k) {
    const KernelRow& row = set.rows.rows[k];
    const BlitKernel plain = PlainBlitKernel(row.dst, row.src);
    for (uint32_t count = 0; count < 700; count += count < 80 ? 1 : 37) {
      for (Layout layout : {kGoingUp, kFollowingOn, kFrameApart}) {
        SCOPED_TRACE(testing::Message() << set.name << " pair " << row.dst << "," << row.src << " count " << count
                                        << " layout " << layout);
        const uint32_t dstOffset = kSlack + random.Range(0, 15);
        const uint32_t srcOffset = kSlack + random.Range(0, 15);
        const uint32_t bit = row.src == kFormat1 ? random.Range(0, 7) : row.src == kFormat4 ? 4 * random.Range(0, 1)
                                                                                            : 0;
        const uint32_t gap = random.Range(0, 1) == 0 ? 0 : random.Range(1, 15);
        intptr_t dstAdvance = -static_cast<intptr_t>(kSlack / 2), srcAdvance = dstAdvance;
        if (layout == kFollowingOn) {
          dstAdvance = RowBytes(row.dst, count) + gap;
          srcAdvance = RowBytes(row.src, count) + gap;
        } else if (layout == kFrameApart) {
          dstAdvance = srcAdvance = 4096;
        }
        std::vector<uint8_t> expected(kSize, 0xC3);
        std::vector<uint8_t> actual = expected;
        plain(BlitRows{expected.data() + dstOffset, source.data() + srcOffset, bit, count, 2, dstAdvance, srcAdvance},
              context);
        row.kernel(BlitRows{actual.data() + dstOffset, source.data() + srcOffset, bit, count, 2, dstAdvance,
                            srcAdvance},
                   context);
        ASSERT_EQ(actual, expected);
      }
    }
  }
}

TEST(KernelRows, WriteThePlainKernelsBytes) {
  if (!Processor().sse2) GTEST_SKIP() << "no SSE2 here";
  for (const KernelSet& set : FastKernelSets()) {
    if (set.runs) ExpectPlainKernelsBytes(set);
  }
}

TEST(FillRows, WriteThePlainFillsBytes) {
  if (!Processor().sse2) GTEST_SKIP() << "no SSE2 here";
  TestRandom random(23);
  const FillRows fast = Sse2FillRows();
  for (uint32_t k = 0; k < fast.count; ++k) {
    const uint32_t pixelBytes = fast.rows[k].pixelBytes;
    for (uint32_t depth : {8u, 15u, 16u, 24u, 32u}) {
      if (BytesPerPixel(depth) != pixelBytes) continue;
      const uint32_t pixel = random.Next();
      const SpanFiller plain = PreparePlainSpanFill(depth, pixel);
      const SpanFiller wide{fast.rows[k].routine, plain.pattern};
      for (uint32_t count = 0; count < 600; count += count < 100 ? 1 : 29) {
        for (uint32_t offset = 0; offset < 16; offset += count < 100 ? 5 : 1) {
          SCOPED_TRACE(testing::Message() << "depth " << depth << " count " << count << " offset " << offset);
          std::vector<uint8_t> expected(4 * 600 + 2 * kSlack, 0x3C);
          std::vector<uint8_t> actual = expected;
          FillSpan(plain, expected.data() + kSlack + offset, count);
          FillSpan(wide, actual.data() + kSlack + offset, count);
          ASSERT_EQ(actual, expected);
        }
      }
    }
  }
}

// The record chosen for some features: for every pair, the highest set the
// features allow that names the pair, else the plain kernel.
void ExpectChosenFor(const ProcessorFeatures& features) {
  EXPECT_EQ(chosenForms.features.sse2, features.sse2);
  EXPECT_EQ(chosenForms.features.sse41, features.sse41);
  EXPECT_EQ(chosenForms.features.lastLevelCacheBytes, features.lastLevelCacheBytes);
  const KernelSet sets[] = {{"SSE2", Sse2KernelRows(), features.sse2}, {"SSE4.1", Sse41KernelRows(), features.sse41}};
  for (uint32_t d = 0; d < kFormatCount; ++d) {
    for (uint32_t s = 0; s < kFormatCount; ++s) {
      const PixelFormat dst = static_cast<PixelFormat>(d), src = static_cast<PixelFormat>(s);
      BlitKernel expected = PlainBlitKernel(dst, src);
      for (const KernelSet& set : sets) {
        for (uint32_t k = 0; set.runs && k < set.rows.count; ++k) {
          if (set.rows.rows[k].dst == dst && set.rows.rows[k].src == src) expected = set.rows.rows[k].kernel;
        }
      }
      EXPECT_EQ(BlitKernelFor(dst, src), expected) << d << "," << s;
    }
  }
  EXPECT_EQ(chosenForms.fills[0], nullptr);
  for (uint32_t bytes = 1; bytes < kFillSizes; ++bytes) {
    const SpanFillRoutine plain = PreparePlainSpanFill(bytes == 3 ? 24 : 8 * bytes, 0).routine;
    EXPECT_EQ(chosenForms.fills[bytes] == plain, !features.sse2) << bytes;
  }
  EXPECT_EQ(chosenForms.nearest, features.sse2 ? Sse2NearestSearch : PlainNearestSearch);
  EXPECT_EQ(chosenForms.buildBlock, features.sse2 ? BuildSse2Block : BuildPlainBlock);
}

// A processor without SSE2 (a Pentium II) gets the plain forms alone, one
// without SSE4.1 the SSE2 forms over them. Choosing runs none of them.
TEST(ChosenForms, AreTheHighestSetsTheFeaturesAllow) {
  const ProcessorFeatures cases[] = {{false, false, 512u << 10}, {true, false, 8u << 20}, {true, true, 32u << 20}};
  for (const ProcessorFeatures& features : cases) {
    SCOPED_TRACE(testing::Message() << "SSE2 " << features.sse2 << ", SSE4.1 " << features.sse41);
    ChooseForms(features);
    ExpectChosenFor(features);
  }
  Processor();  // the tests after this one run this processor's forms
}

// Every attach chooses anew for this processor, after a detach too.
TEST(ChosenForms, AreChosenForThisProcessorAtEveryAttach) {
  const ProcessorFeatures processor = Processor();
  chosenForms = ChosenForms{};
  for (DWORD reason : {kProcessAttach, kProcessDetach, kProcessAttach, kProcessAttach}) {
    SCOPED_TRACE(testing::Message() << "reason " << reason);
    GdiEntry(nullptr, reason, nullptr);
    ExpectChosenFor(processor);
  }
}

// Copies and fills larger than the last-level cache are stored around it;
// rows a few bytes more than a whole number of vectors apart start at every
// alignment.
TEST(WideForms, WriteThePlainBytesAroundTheCache) {
  if (!Processor().sse2) GTEST_SKIP() << "no SSE2 here";
  constexpr uint32_t kPixels = 999;
  const intptr_t pitch = 4 * kPixels + 5;
  const uint32_t rows = Processor().lastLevelCacheBytes / (4 * kPixels) + 2;
  const size_t size = static_cast<size_t>(pitch) * rows + 2 * kSlack;
  std::vector<uint8_t> source(size);
  TestRandom random(29);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Next());
  const BlitContext context{nullptr, nullptr, 0, false};
  for (PixelFormat format : {kFormat8, kFormat565, kFormat24, kFormat32}) {
    SCOPED_TRACE(testing::Message() << "format " << format);
    const uint32_t count = 4 * kPixels / (format == kFormat8 ? 1 : format == kFormat565 ? 2
                                                               : format == kFormat24    ? 3
                                                                                        : 4);
    std::vector<uint8_t> expected(size, 0xC3), actual(size, 0xC3);
    PlainBlitKernel(format, format)(BlitRows{expected.data() + kSlack + 1, source.data() + kSlack + 3, 0, count, rows, pitch, pitch}, context);
    BlitKernelFor(format, format)(BlitRows{actual.data() + kSlack + 1, source.data() + kSlack + 3, 0, count, rows, pitch, pitch}, context);
    ASSERT_TRUE(actual == expected);
  }
  for (uint32_t depth : {8u, 16u, 24u, 32u}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    const uint32_t pixel = random.Next();
    const SpanFiller plain = PreparePlainSpanFill(depth, pixel);
    const SpanFiller wide = PrepareSpanFill(depth, pixel);
    const uint32_t count = 4 * kPixels / (depth / 8);
    std::vector<uint8_t> expected(size, 0x3C), actual(size, 0x3C);
    plain.routine(expected.data() + kSlack + 7, count, rows, pitch, plain.pattern);
    wide.routine(actual.data() + kSlack + 7, count, rows, pitch, wide.pattern);
    ASSERT_TRUE(actual == expected);
  }
}

// Conversions to 16 bits whose source and destination together exceed the
// last-level cache, on rows that start at every byte of a 16-byte block.
TEST(WideForms, ConvertBeyondTheCacheAsThePlainKernelDoes) {
  if (!Processor().sse2) GTEST_SKIP() << "no SSE2 here";
  constexpr uint32_t kPixels = 999;
  const intptr_t srcPitch = 4 * kPixels + 12, dstPitch = 2 * kPixels + 3;
  const uint32_t rows = Processor().lastLevelCacheBytes / (6 * kPixels) + 2;
  std::vector<uint8_t> source(static_cast<size_t>(srcPitch) * rows + 2 * kSlack);
  TestRandom random(31);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Next());
  const BlitContext context{nullptr, nullptr, 0, false};
  for (PixelFormat dst : {kFormat555, kFormat565}) {
    SCOPED_TRACE(testing::Message() << "format " << dst);
    const BlitKernel fast = BlitKernelFor(dst, kFormat32);
    ASSERT_NE(fast, PlainBlitKernel(dst, kFormat32));
    std::vector<uint8_t> expected(static_cast<size_t>(dstPitch) * rows + 2 * kSlack, 0xC3);
    std::vector<uint8_t> actual = expected;
    PlainBlitKernel(dst, kFormat32)(BlitRows{expected.data() + kSlack, source.data() + kSlack + 3, 0, kPixels, rows, dstPitch, srcPitch}, context);
    fast(BlitRows{actual.data() + kSlack, source.data() + kSlack + 3, 0, kPixels, rows, dstPitch, srcPitch}, context);
    ASSERT_TRUE(actual == expected);
  }
}

}  // namespace
