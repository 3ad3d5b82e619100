/*
 * Converts between narrow text and UTF-16 in both directions. Callers pass a number through
 * KnownCodePage first, because the converters recognize only 1252 and UTF-8 and treat any other
 * value as ISO 8859-1. Single-byte pages are converted one unit at a time, while UTF-8 goes
 * through whole code points, splitting and joining surrogate pairs. Neither converter stops at a
 * zero or gives up on bad input: it substitutes a character, carries on and reports that through
 * its flag.
 */
#include "tools/runner/code_page.h"

namespace {

constexpr uint32_t kAnsi = 0;
constexpr uint32_t kOem = 1;
constexpr uint32_t kThreadAnsi = 3;
constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80-0x9F; the rest of the page is ISO 8859-1. The five
// bytes it leaves undefined stand for the control characters of their value,
// as Windows converts them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside the 1252 table a byte is its own code point, so ISO 8859-1 keeps 0x80-0x9F as control
// characters.
char16_t SingleByteToUnicode(uint32_t codePage, uint8_t byte) {
  if (codePage == kAnsiCodePage && byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

// The byte for a character, or -1 when the code page has none.
int UnicodeToSingleByte(uint32_t codePage, char16_t c) {
  if (codePage == kAnsiCodePage) {
    // The table is searched first, so U+20AC gives 0x80 and U+0081, which the table maps to
    // itself, gives 0x81.
    for (int i = 0; i < 32; ++i) {
      if (kCp1252High[i] == c) return 0x80 + i;
    }
    // What is left in this range has no byte: U+0080 cannot become 0x80, which already means
    // U+20AC.
    if (c >= 0x80 && c < 0xA0) return -1;
  }
  return c < 0x100 ? c : -1;
}

// The code point that starts at text[*i], moving *i past it; false (moving
// one byte) for a malformed, overlong or surrogate sequence.
bool DecodeUtf8(const uint8_t* text, size_t length, size_t* i, uint32_t* point) {
  const uint8_t lead = text[*i];
  // The number of continuation bytes. 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and
  // up would pass U+10FFFF, so neither counts as a lead.
  const int extra = lead < 0x80                   ? 0
                    : lead >= 0xC2 && lead < 0xE0 ? 1
                    : lead >= 0xE0 && lead < 0xF0 ? 2
                    : lead >= 0xF0 && lead < 0xF5 ? 3
                                                  : -1;
  // A sequence cut off by the end of the text fails here, before any byte past the end is read.
  if (extra < 0 || *i + extra >= length) {
    ++*i;
    return false;
  }
  // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes. E2 82
  // AC gives 2, then 0x82, then 0x20AC.
  uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const uint8_t next = text[*i + k];
    if ((next & 0xC0) != 0x80) {
      ++*i;
      return false;
    }
    value = value << 6 | (next & 0x3F);
  }
  // The smallest value that needs each length; E0 80 80 decodes to 0, below 0x800, and is refused
  // as overlong.
  static constexpr uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
    ++*i;
    return false;
  }
  *i += extra + 1;
  *point = value;
  return true;
}

void AppendUtf8(uint32_t point, std::string* out) {
  if (point < 0x80) {
    out->push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out->push_back(static_cast<char>(0xC0 | point >> 6));
    out->push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | point >> 12));
    out->push_back(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | point >> 18));
    out->push_back(static_cast<char>(0x80 | (point >> 12 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

}  // namespace

uint32_t KnownCodePage(uint32_t codePage) {
  if (codePage == kAnsi || codePage == kOem || codePage == kThreadAnsi) return kAnsiCodePage;
  if (codePage == kAnsiCodePage || codePage == kLatin1CodePage || codePage == kUtf8CodePage) return codePage;
  return 0;
}

std::u16string DecodeNarrow(uint32_t codePage, const char* text, size_t length, bool* malformed) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  std::u16string out;
  *malformed = false;
  if (codePage != kUtf8CodePage) {
    for (size_t i = 0; i < length; ++i) out.push_back(SingleByteToUnicode(codePage, bytes[i]));
    return out;
  }
  for (size_t i = 0; i < length;) {
    uint32_t point = 0;
    if (!DecodeUtf8(bytes, length, &i, &point)) {
      *malformed = true;
      out.push_back(kReplacement);
    } else if (point >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(point));
    }
  }
  return out;
}

std::string EncodeNarrow(uint32_t codePage, const char16_t* text, size_t length, char fallback, bool* lossy) {
  std::string out;
  *lossy = false;
  for (size_t i = 0; i < length; ++i) {
    const char16_t c = text[i];
    if (codePage != kUtf8CodePage) {
      const int byte = UnicodeToSingleByte(codePage, c);
      *lossy |= byte < 0;
      out.push_back(byte < 0 ? fallback : static_cast<char>(byte));
      continue;
    }
    const bool high = c >= 0xD800 && c < 0xDC00;
    // The bound check keeps a high surrogate at the end of the text from reading past it; it then
    // counts as unpaired.
    if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      AppendUtf8(0x10000 + ((uint32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00), &out);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      *lossy = true;
      out.push_back(fallback);
    } else {
      AppendUtf8(c, &out);
    }
  }
  return out;
}
