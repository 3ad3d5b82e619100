// The code pages a Win32 program's narrow strings may be in: the ANSI code
// page of the runner (1252, as Windows' "C" locale in the West), ISO 8859-1
// and UTF-8. Wide strings are UTF-16, as Win32's 16-bit wchar_t holds them.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kAnsiCodePage = 1252;
constexpr uint32_t kLatin1CodePage = 28591;
constexpr uint32_t kUtf8CodePage = 65001;

// The code page a Win32 code page number stands for (CP_ACP, CP_OEMCP and
// CP_THREAD_ACP are the ANSI code page); 0 for one the runner has no table of.
uint32_t KnownCodePage(uint32_t codePage);

// Decodes narrow text into UTF-16. In UTF-8 each byte of a malformed
// sequence becomes U+FFFD and *malformed says whether any did.
std::u16string DecodeNarrow(uint32_t codePage, const char* text, size_t length, bool* malformed);

// Encodes UTF-16 into narrow text; a character the code page lacks becomes
// fallback, and *lossy says whether any did.
std::string EncodeNarrow(uint32_t codePage, const char16_t* text, size_t length, char fallback, bool* lossy);
