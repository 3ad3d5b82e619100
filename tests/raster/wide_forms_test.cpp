// The wide kernels and fills against their plain forms, byte for byte, on
// runs of every length and starting alignment.
#include <gtest/gtest.h>

#include <vector>

#include "raster/blit_kernels.h"
#include "runtime/cpu_features.h"
#include "raster/span_fill.h"
#include "tests/support/guarded_surface.h"

namespace {

constexpr PixelForm kDestinations[] = {kForm8, kForm555, kForm565, kForm24, kForm32};
constexpr PixelForm kSources[] = {kForm1, kForm4, kForm8, kForm555, kForm565, kForm24, kForm32};
constexpr uint32_t kSlack = 48;

// The fast tables fall back cell by cell: a fast form where no plain one
// exists would draw on a pair the module refuses.
TEST(WideKernels, ExistOnlyWherePlainOnesDo) {
  for (uint32_t dst = 0; dst <= kFormCount; ++dst) {
    for (uint32_t src = 0; src <= kFormCount; ++src) {
      const PixelForm d = static_cast<PixelForm>(dst), s = static_cast<PixelForm>(src);
      EXPECT_TRUE(Sse2BlitKernel(d, s) == nullptr || PlainBlitKernel(d, s) != nullptr) << dst << "," << src;
      EXPECT_TRUE(Sse41BlitKernel(d, s) == nullptr || PlainBlitKernel(d, s) != nullptr) << dst << "," << src;
      EXPECT_EQ(BlitKernelFor(d, s) == nullptr, PlainBlitKernel(d, s) == nullptr) << dst << "," << src;
    }
  }
  for (uint32_t size = 0; size <= kFillSizes; ++size) {
    EXPECT_TRUE(Sse2SpanFillRoutine(size) == nullptr || PlainSpanFillRoutine(size) != nullptr) << size;
  }
}

// Each fast table against the plain one; the SSE4.1 table only where the
// processor runs it.
void ExpectPlainKernelsBytes(BlitKernel (*fastTable)(PixelForm, PixelForm)) {
  TestRandom random(17);
  uint32_t lookup[256];
  for (uint32_t& entry : lookup) entry = random.Next();
  uint32_t table[256];
  for (uint32_t& entry : table) entry = random.Next();
  const BlitContext context{lookup, table, 256, false};
  std::vector<uint8_t> source(4 * 700 + 2 * kSlack);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Next() >> 5);
  for (PixelForm dst : kDestinations) {
    for (PixelForm src : kSources) {
      const BlitKernel wide = fastTable(dst, src);
      if (wide == nullptr) continue;
      const BlitKernel plain = PlainBlitKernel(dst, src);
      for (uint32_t count = 0; count < 700; count += count < 80 ? 1 : 37) {
        SCOPED_TRACE(testing::Message() << "pair " << dst << "," << src << " count " << count);
        const uint32_t dstOffset = kSlack + random.Range(0, 15);
        const uint32_t srcOffset = kSlack + random.Range(0, 15);
        const uint32_t bit = src == kForm1 ? random.Range(0, 7) : (src == kForm4 ? 4 * random.Range(0, 1) : 0);
        std::vector<uint8_t> expected(4 * 700 + 2 * kSlack + 16, 0xC3);
        std::vector<uint8_t> actual = expected;
        // Two lines, the second before the first in memory.
        const intptr_t advance = -static_cast<intptr_t>(kSlack / 2);
        plain(BlitRows{expected.data() + dstOffset, source.data() + srcOffset, bit, count, 2, advance, advance}, context);
        wide(BlitRows{actual.data() + dstOffset, source.data() + srcOffset, bit, count, 2, advance, advance}, context);
        ASSERT_EQ(actual, expected);
      }
    }
  }
}

TEST(WideKernels, WriteThePlainKernelsBytes) {
  if (!Sse2FormsEnabled()) GTEST_SKIP() << "no SSE2 here";
  ExpectPlainKernelsBytes(Sse2BlitKernel);
  if (Sse41FormsEnabled()) ExpectPlainKernelsBytes(Sse41BlitKernel);
}

TEST(WideFills, WriteThePlainFillsBytes) {
  if (!Sse2FormsEnabled()) GTEST_SKIP() << "no SSE2 here";
  TestRandom random(23);
  for (uint32_t depth : {8u, 15u, 16u, 24u, 32u}) {
    const uint32_t pixel = random.Next();
    const SpanFiller plain = PreparePlainSpanFill(depth, pixel);
    const SpanFiller wide = PrepareSpanFill(depth, pixel);
    ASSERT_NE(plain.routine, wide.routine);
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

// Copies and fills larger than the last-level cache are stored around it;
// rows a few bytes more than a whole number of vectors apart start at every
// alignment.
TEST(WideForms, WriteThePlainBytesAroundTheCache) {
  if (!Sse2FormsEnabled()) GTEST_SKIP() << "no SSE2 here";
  constexpr uint32_t kPixels = 999;
  const intptr_t pitch = 4 * kPixels + 5;
  const uint32_t rows = LastLevelCacheBytes() / (4 * kPixels) + 2;
  const size_t size = static_cast<size_t>(pitch) * rows + 2 * kSlack;
  std::vector<uint8_t> source(size);
  TestRandom random(29);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Next());
  const BlitContext context{nullptr, nullptr, 0, false};
  for (PixelForm form : {kForm8, kForm565, kForm24, kForm32}) {
    SCOPED_TRACE(testing::Message() << "form " << form);
    const uint32_t count = 4 * kPixels / (form == kForm8 ? 1 : (form == kForm565 ? 2 : (form == kForm24 ? 3 : 4)));
    std::vector<uint8_t> expected(size, 0xC3), actual(size, 0xC3);
    PlainBlitKernel(form, form)(BlitRows{expected.data() + kSlack + 1, source.data() + kSlack + 3, 0, count, rows, pitch, pitch}, context);
    Sse2BlitKernel(form, form)(BlitRows{actual.data() + kSlack + 1, source.data() + kSlack + 3, 0, count, rows, pitch, pitch}, context);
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
  if (!Sse2FormsEnabled()) GTEST_SKIP() << "no SSE2 here";
  constexpr uint32_t kPixels = 999;
  const intptr_t srcPitch = 4 * kPixels + 12, dstPitch = 2 * kPixels + 3;
  const uint32_t rows = LastLevelCacheBytes() / (6 * kPixels) + 2;
  std::vector<uint8_t> source(static_cast<size_t>(srcPitch) * rows + 2 * kSlack);
  TestRandom random(31);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Next());
  const BlitContext context{nullptr, nullptr, 0, false};
  for (auto table : {Sse2BlitKernel, Sse41BlitKernel}) {
    if (table == Sse41BlitKernel && !Sse41FormsEnabled()) continue;
    for (PixelForm dst : {kForm555, kForm565}) {
      SCOPED_TRACE(testing::Message() << "form " << dst);
      const BlitKernel fast = table(dst, kForm32);
      ASSERT_NE(fast, nullptr);
      std::vector<uint8_t> expected(static_cast<size_t>(dstPitch) * rows + 2 * kSlack, 0xC3);
      std::vector<uint8_t> actual = expected;
      PlainBlitKernel(dst, kForm32)(BlitRows{expected.data() + kSlack, source.data() + kSlack + 3, 0, kPixels, rows, dstPitch, srcPitch}, context);
      fast(BlitRows{actual.data() + kSlack, source.data() + kSlack + 3, 0, kPixels, rows, dstPitch, srcPitch}, context);
      ASSERT_TRUE(actual == expected);
    }
  }
}

}  // namespace
