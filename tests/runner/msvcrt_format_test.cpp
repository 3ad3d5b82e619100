// printf's family as msvcrt formats it, for the cases the console probe's
// run does not reach.
#include "tools/runner/msvcrt_format.h"

#include <gtest/gtest.h>

namespace {

// Returns whatever text FormatMsvcrt produced, even when it refuses the format, and stores its
// verdict in *accepted, so one call gives the %n test both.
std::string Format(bool* accepted, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  *accepted = FormatMsvcrt(format, args, &text);
  va_end(args);
  return text;
}

TEST(MsvcrtFormat, SizesWidthsAndTextAsMsvcrtReadsThem) {
  bool accepted = false;
  const char16_t wide[] = u"wide";
  const struct {
    std::string got;
    // A std::string, because the %c case with 0 expects three characters with a NUL in the middle,
    // where a plain literal would end. Short sizes keep the low bits: %hhd of 300 gives 300 - 256
    // = 44, and %hu of 70000 gives 70000 - 65536 = 4464.
    std::string expected;
  } kCases[] = {
      {Format(&accepted, "[%*d] [%-*d]", 4, 7, -3, 8), "[   7] [8  ]"},
      {Format(&accepted, "[%lld] [%I64x] [%I32d] [%Iu]", -5LL, 0x123456789ABCull, -6, 7u), "[-5] [123456789abc] [-6] [7]"},
      {Format(&accepted, "[%hhd] [%hu] [%ld]", 300, 70000, -1L), "[44] [4464] [-1]"},
      {Format(&accepted, "[%#x] [%+d] [% d] [%o]", 255, 3, 4, 8), "[0xff] [+3] [ 4] [10]"},
      {Format(&accepted, "[%.3e] [%g] [%Lf]", 1234.5, 0.0001, 2.5), "[1.234e+03] [0.0001] [2.500000]"},
      {Format(&accepted, "[%s] [%ls] [%.2ws] [%hs]", static_cast<const char*>(nullptr), wide, wide, "narrow"),
       "[(null)] [wide] [wi] [narrow]"},
      {Format(&accepted, "[%3c] [%-3c] [%C]", 'a', 'b', 0x20AC), "[  a] [b  ] [\x80]"},
      {Format(&accepted, "[%c]", 0), std::string("[\0]", 3)},
      {Format(&accepted, "[%y] [%%] [%"), "[y] [%] ["},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.got, c.expected);
  EXPECT_TRUE(accepted);
}

TEST(MsvcrtFormat, StopsAtPercentN) {
  bool accepted = true;
  // A %n that was carried out would store 6 here, the length of "before".
  int count = -1;
  EXPECT_EQ(Format(&accepted, "before%nafter", &count), "before");
  EXPECT_FALSE(accepted);
  EXPECT_EQ(count, -1);
}

}  // namespace
