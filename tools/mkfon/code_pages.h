// Single-byte character sets: the X11 font encodings a BDF file may be
// labelled with, and the Windows code pages a font resource is drawn in.
#pragma once

#include <cstdint>
#include <string>

// The Unicode value of each byte from 0x80 to 0xFF, 0 where the byte
// stands for no character. Bytes below 0x80 are ASCII in every set here.
struct ByteCharacters {
  uint16_t high[128];
};

// The character set a BDF registry and encoding stand for (255, OEM, for
// one with no Windows character set).
int CharSetOf(const std::string& registry, const std::string& encoding);

// True when the BDF's codes are Unicode values (ISO10646).
bool IsUnicodeRegistry(const std::string& registry);

// The bytes of a BDF's single-byte registry; null when the registry is
// Unicode or not one this knows.
const ByteCharacters* RegistryCharacters(const std::string& registry, const std::string& encoding);

// The bytes of the code page a Windows character set is drawn in; null for
// a character set without one this knows.
const ByteCharacters* CodePageCharacters(int charSet);

// The Unicode value of a byte from 0 to 255, -1 when it stands for none.
inline int UnicodeOfByte(const ByteCharacters& set, int byte) {
  if (byte < 0x80) return byte;
  return set.high[byte - 0x80] != 0 ? set.high[byte - 0x80] : -1;
}
