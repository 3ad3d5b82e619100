// The simulated real-mode memory: the interrupt vector table, the BIOS data
// area, and the video BIOS character tables in the C000h segment.
#include <cstring>
#include <mutex>

#include "platform/dpmi.h"
#include "platform/host/host_control.h"
#include "platform/host/video_bios_font.h"

namespace {

constexpr uint32_t kFontVector = 0x43;
constexpr uint16_t kVideoBiosSegment = 0xC000;

struct CharTable {
  uint8_t height;
  uint16_t offset;  // within the video BIOS segment
  const char* consoleFont;
};

// Offsets lie 0x1000 bytes apart, exactly the 256 * 16 bytes of the tallest font, so no table
// overwrites the next.
constexpr CharTable kCharTables[] = {
    {8, 0x1000, "/usr/share/consolefonts/cp850-8x8.psf.gz"},
    {14, 0x2000, "/usr/share/consolefonts/cp850-8x14.psf.gz"},
    {16, 0x3000, "/usr/share/consolefonts/cp850-8x16.psf.gz"},
};

constexpr uint8_t kDefaultCharHeight = 16;

struct LowMemory {
  uint8_t bytes[kHostLowMemorySize];
  bool tablesLoaded;
};

const CharTable* FindTable(uint8_t height) {
  for (const CharTable& table : kCharTables) {
    if (table.height == height) return &table;
  }
  return nullptr;
}

// Stores the far pointer little-endian, offset before segment, at 0x43 * 4 = 0x10C: C000h:3000h
// becomes the bytes 00 30 00 C0.
void SetFontVector(uint8_t* memory, uint16_t segment, uint16_t offset) {
  uint8_t* entry = memory + kFontVector * 4;
  entry[0] = static_cast<uint8_t>(offset);
  entry[1] = static_cast<uint8_t>(offset >> 8);
  entry[2] = static_cast<uint8_t>(segment);
  entry[3] = static_cast<uint8_t>(segment >> 8);
}

// The height is stored even when no table matches it; the vector then keeps pointing at the table
// chosen before.
void ApplyCharHeight(uint8_t* memory, uint8_t height) {
  memory[kHostCharHeightAddress] = height;
  if (const CharTable* table = FindTable(height)) SetFontVector(memory, kVideoBiosSegment, table->offset);
}

// Built once, on first use, and never freed, so pointers into it stay valid until the process
// ends.
LowMemory& Memory() {
  static LowMemory* memory = [] {
    auto* created = new LowMemory;
    std::memset(created->bytes, 0, sizeof(created->bytes));
    created->tablesLoaded = true;
    for (const CharTable& table : kCharTables) {
      uint8_t* destination = created->bytes + kVideoBiosSegment * 16u + table.offset;
      // One failed font clears the flag for the whole set, but the remaining tables are still
      // loaded.
      if (!LoadConsoleFont(table.consoleFont, table.height, destination)) created->tablesLoaded = false;
    }
    ApplyCharHeight(created->bytes, kDefaultCharHeight);
    return created;
  }();
  return *memory;
}

}  // namespace

uint8_t* HostLowMemory() { return Memory().bytes; }

void HostSetCharHeight(uint8_t height) { ApplyCharHeight(Memory().bytes, height); }

// Segment times 16 plus offset: height 16 gives 0xC0000 + 0x3000 = 0xC3000. A height without a
// table gives 0.
uint32_t HostCharTableAddress(uint8_t height) {
  const CharTable* table = FindTable(height);
  return table != nullptr ? kVideoBiosSegment * 16u + table->offset : 0;
}

bool HostCharTablesLoaded() { return Memory().tablesLoaded; }

// Reads past the end of the 1 MiB come back as zeros.
void ReadLowMemory(uint32_t linearAddress, void* destination, uint32_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  const uint8_t* memory = Memory().bytes;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t address = linearAddress + i;
    // The first test catches 32-bit wraparound: from 0xFFFFFFFF, i = 1 gives address 0, which
    // would otherwise read the vector table instead of yielding zero.
    out[i] = address >= linearAddress && address < kHostLowMemorySize ? memory[address] : 0;
  }
}
