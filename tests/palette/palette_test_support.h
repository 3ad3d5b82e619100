// Logical palettes built from lists of PALETTEENTRY words (0xFFBBGGRR).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "exports/gdi32.h"

// The words are copied byte for byte, so on a little-endian machine the low byte becomes peRed and
// the top byte peFlags: 0xFF0000FF is full red with flags 0xFF.
inline std::vector<PALETTEENTRY> Entries(std::initializer_list<uint32_t> words) {
  std::vector<PALETTEENTRY> entries(words.size());
  std::memcpy(entries.data(), words.begin(), 4 * words.size());
  return entries;
}

inline uint32_t Word(const PALETTEENTRY& e) {
  uint32_t w;
  std::memcpy(&w, &e, 4);
  return w;
}

// count goes only into palNumEntries, cut to 16 bits, and may differ from entries.size(); the size
// and contents of the block follow entries alone.
inline HPALETTE NewPalette(const std::vector<PALETTEENTRY>& entries, uint32_t count) {
  std::vector<uint8_t> block(4 + 4 * (entries.size() + 1));
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(count);
  if (!entries.empty()) std::memcpy(lp->palPalEntry, entries.data(), 4 * entries.size());
  return CreatePalette(lp);
}

inline HPALETTE NewPalette(const std::vector<PALETTEENTRY>& entries) {
  return NewPalette(entries, static_cast<uint32_t>(entries.size()));
}

// Keeps just the entries the call reports, so a result shorter than count tells a test where the
// palette ended.
inline std::vector<uint32_t> Slots(HPALETTE palette, uint32_t first, uint32_t count) {
  std::vector<PALETTEENTRY> out(count);
  const UINT n = GetPaletteEntries(palette, first, count, out.data());
  std::vector<uint32_t> words;
  for (UINT i = 0; i < n; ++i) words.push_back(Word(out[i]));
  return words;
}
