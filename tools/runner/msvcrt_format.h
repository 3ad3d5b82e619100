// The printf family as msvcrt.dll formats it, for the arguments a 32-bit
// Win32 caller pushed: the size prefixes h, hh, l, ll, L, I, I32, I64, j, z,
// t and w; %c and %s narrow, %lc, %ls, %wc, %ws, %C and %S wide (UTF-16,
// written in the ANSI code page); %p as eight upper-case hex digits; %Lf a
// double, as msvcrt's long double is.
#pragma once

#include <cstdarg>
#include <string>

// Appends the formatted text to *out. False at %n, which the runner refuses
// (it writes through a pointer, and msvcrt refuses it too unless asked);
// *out then holds the text before it.
bool FormatMsvcrt(const char* format, va_list args, std::string* out);
