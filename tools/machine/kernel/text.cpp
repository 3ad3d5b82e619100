/*
 * Compares, measures and searches zero-terminated strings without allocating; the pointers it
 * returns point into the caller's string.
 */
#include "tools/machine/kernel/text.h"

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(const char* a, const char* b) {
  while (*a != '\0' && AsciiUpper(*a) == AsciiUpper(*b)) {
    ++a;
    ++b;
  }
  // The characters that stopped the loop decide: "ab" against "abc" compares the terminator with
  // 'C' and fails.
  return AsciiUpper(*a) == AsciiUpper(*b);
}

bool SameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

uint32_t TextLength(const char* text) {
  uint32_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

const char* LastPathPart(const char* path) {
  const char* part = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') part = p + 1;
  }
  return part;
}

const char* WordValue(const char* line, const char* prefix) {
  for (const char* word = line; *word != '\0'; ++word) {
    // A prefix counts only at the start of a word: "x=" is not found in "max=2".
    if (word != line && word[-1] != ' ') continue;
    uint32_t i = 0;
    while (prefix[i] != '\0' && word[i] == prefix[i]) ++i;
    if (prefix[i] == '\0') return word + i;
  }
  return nullptr;
}
