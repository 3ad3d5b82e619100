// Character strings as the host compares them.
#pragma once

#include <cstdint>

char AsciiUpper(char c);
// Whether the strings are equal, ignoring the case of ASCII letters.
bool EqualIgnoringCase(const char* a, const char* b);
bool SameText(const char* a, const char* b);
uint32_t TextLength(const char* text);
// The part of a path after its last '/' or '\\'.
const char* LastPathPart(const char* path);
// What follows `prefix` in the first space-separated word of `line` that
// starts with it, or null.
const char* WordValue(const char* line, const char* prefix);
