/*
 * Formats printf text by parsing each conversion once, then letting the host's snprintf render
 * numbers one at a time, while characters and strings are converted and padded here. The loop in
 * FormatMsvcrt copies plain bytes, hands what follows a '%' to ParseConversion and picks a helper
 * by the type character. Parser and helpers draw on one shared argument list, so they must take
 * arguments in the format's order: a '*' width, a '*' precision, then the value. Output is only
 * appended.
 */
#include "tools/runner/msvcrt_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tools/runner/code_page.h"

namespace {

enum class Size { kDefault,
                  kChar,
                  kShort,
                  kLong,
                  kLongLong,
                  kLongDouble,
                  kWide };

// A width or precision of -1 means none was given, which is not the same as 0. A negative
// precision from '*' stays negative and so also counts as absent.
struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  Size size = Size::kDefault;
  char type = 0;
};

// Reads "[flags][width][.precision][size]type" after a '%'; the width and
// precision may come from the arguments ('*'). Returns where it stopped.
const char* ParseConversion(const char* p, va_list* args, Conversion* c) {
  while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) c->flags.push_back(*p++);
  if (*p == '*') {
    c->width = va_arg(*args, int);
    // A negative '*' width asks for left alignment: -8 becomes the '-' flag and width 8.
    if (c->width < 0) {
      c->flags.push_back('-');
      c->width = -c->width;
    }
    ++p;
  } else {
    // Once the value passes 100000, further digits are consumed but not added, so it cannot
    // overflow: 1234567 stops at 123456.
    for (c->width = *p >= '0' && *p <= '9' ? 0 : -1; *p >= '0' && *p <= '9'; ++p) {
      c->width = c->width > 100000 ? c->width : c->width * 10 + (*p - '0');
    }
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      c->precision = va_arg(*args, int);
      ++p;
    } else {
      for (c->precision = 0; *p >= '0' && *p <= '9'; ++p) {
        c->precision = c->precision > 100000 ? c->precision : c->precision * 10 + (*p - '0');
      }
    }
  }
  // Longer prefixes are tested before their first letters; otherwise "I64d" would match as 'I' and
  // take '6' for the type.
  if (std::strncmp(p, "I64", 3) == 0) {
    c->size = Size::kLongLong;
    p += 3;
  } else if (std::strncmp(p, "I32", 3) == 0) {
    p += 3;
  } else if (*p == 'I' || *p == 'z' || *p == 't') {
    ++p;
  } else if (p[0] == 'h' && p[1] == 'h') {
    c->size = Size::kChar;
    p += 2;
  } else if (p[0] == 'l' && p[1] == 'l') {
    c->size = Size::kLongLong;
    p += 2;
  } else if (*p == 'j') {
    c->size = Size::kLongLong;
    ++p;
  } else if (*p == 'h') {
    c->size = Size::kShort;
    ++p;
  } else if (*p == 'l') {
    // Kept apart from the default size for IsWide; AppendInteger still reads a 32-bit int.
    c->size = Size::kLong;
    ++p;
  } else if (*p == 'L') {
    c->size = Size::kLongDouble;
    ++p;
  } else if (*p == 'w') {
    c->size = Size::kWide;
    ++p;
  }
  c->type = *p;
  // The terminating NUL is not stepped over, so a format that ends inside a conversion still ends
  // the caller's loop.
  return *p != '\0' ? p + 1 : p;
}

// Any '*' is already a number here, so the host conversion takes exactly one argument: flag '-',
// width 8, precision 3, "ll" and 'd' give "%-8.3lld".
std::string HostConversionText(const Conversion& c, const char* size, char type) {
  std::string conversion = "%" + c.flags;
  if (c.width >= 0) conversion += std::to_string(c.width);
  if (c.precision >= 0) conversion += "." + std::to_string(c.precision);
  return conversion + size + type;
}

// Measures with a null buffer first, then prints into one of that length plus the NUL, which is
// not appended. T must match the conversion, as the value passes through varargs.
template <class T>
void AppendOne(const std::string& conversion, T value, std::string* out) {
  const int length = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (length <= 0) return;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), conversion.c_str(), value);
  out->append(text, 0, static_cast<size_t>(length));
}

// The precision is tested before the unit is read, so text cut by a precision needs no terminator.
// It counts UTF-16 units, not output bytes.
size_t WideLength(const char16_t* text, int precision) {
  size_t length = 0;
  while ((precision < 0 || length < static_cast<size_t>(precision)) && text[length] != 0) ++length;
  return length;
}

std::string WideToAnsi(const char16_t* text, size_t length) {
  bool lossy = false;
  return EncodeNarrow(kAnsiCodePage, text, length, '?', &lossy);
}

// Wide unless the size says otherwise: %C and %S, or %lc, %ls, %wc, %ws.
bool IsWide(const Conversion& c) {
  if (c.size == Size::kLong || c.size == Size::kWide) return true;
  if (c.size == Size::kShort) return false;
  return c.type == 'C' || c.type == 'S';
}

void AppendInteger(const Conversion& c, va_list* args, std::string* out) {
  const bool isSigned = c.type == 'd' || c.type == 'i';
  if (c.size == Size::kLongLong) {
    if (isSigned) {
      AppendOne(HostConversionText(c, "ll", c.type), va_arg(*args, long long), out);
    } else {
      AppendOne(HostConversionText(c, "ll", c.type), va_arg(*args, unsigned long long), out);
    }
    return;
  }
  // A char or short arrives promoted to int, and the prefix makes the host narrow it: %hhd of 300
  // prints 44.
  const char* size = c.size == Size::kChar ? "hh" : c.size == Size::kShort ? "h"
                                                                           : "";
  if (isSigned) {
    AppendOne(HostConversionText(c, size, c.type), va_arg(*args, int), out);
  } else {
    AppendOne(HostConversionText(c, size, c.type), va_arg(*args, unsigned int), out);
  }
}

void AppendText(const Conversion& c, va_list* args, std::string* out) {
  std::string text;
  if (c.type == 'c' || c.type == 'C') {
    const unsigned value = va_arg(*args, unsigned);
    if (IsWide(c)) {
      const char16_t wide = static_cast<char16_t>(value);
      text = WideToAnsi(&wide, 1);
    } else {
      text.assign(1, static_cast<char>(value));
    }
  } else if (IsWide(c)) {
    const auto* wide = va_arg(*args, const char16_t*);
    text = wide != nullptr ? WideToAnsi(wide, WideLength(wide, c.precision)) : "(null)";
  } else {
    const char* narrow = va_arg(*args, const char*);
    text = narrow != nullptr ? std::string(narrow, strnlen(narrow, c.precision < 0 ? SIZE_MAX : c.precision))
                             : "(null)";
  }
  // Padded here, as the text may hold NUL (a %c of 0) that a host %s would
  // stop at.
  const size_t pad = c.width > static_cast<int>(text.size()) ? c.width - text.size() : 0;
  // Left alignment wins over '0', so zeros are never put after the text.
  const bool left = c.flags.find('-') != std::string::npos;
  if (!left) out->append(pad, c.flags.find('0') != std::string::npos ? '0' : ' ');
  out->append(text);
  if (left) out->append(pad, ' ');
}

}  // namespace

bool FormatMsvcrt(const char* format, va_list args, std::string* out) {
  // A va_list parameter may have decayed from an array to a pointer, so the helpers get the
  // address of a local copy instead.
  va_list rest;
  va_copy(rest, args);
  bool accepted = true;
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      out->push_back(*p++);
      continue;
    }
    Conversion c;
    p = ParseConversion(p + 1, &rest, &c);
    switch (c.type) {
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        AppendInteger(c, &rest, out);
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        AppendOne(HostConversionText(c, "", c.type), va_arg(rest, double), out);
        break;
      case 'c':
      case 'C':
      case 's':
      case 'S':
        AppendText(c, &rest, out);
        break;
      case 'p': {
        Conversion hex = c;
        // Pads with zeros to eight digits, so 0x12AB prints as 000012AB; the program's flags and
        // width still apply.
        hex.precision = 8;
        AppendOne(HostConversionText(hex, "", 'X'), static_cast<unsigned>(reinterpret_cast<uintptr_t>(va_arg(rest, void*))), out);
        break;
      }
      case 'n':
        accepted = false;
        break;
      case '\0':
        break;
      default:  // "%%", and msvcrt writes an unknown type character as it is
        out->push_back(c.type);
        break;
    }
    // The break inside the switch leaves only the switch; this one ends the loop, so va_end is
    // still reached.
    if (!accepted) break;
  }
  va_end(rest);
  return accepted;
}
