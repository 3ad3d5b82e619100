// What the emulated PC reported over its serial port: the screens it drew,
// each with its mode and the BIOS character table that was current, and the
// lines that sum a run up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MachineScreen {
  std::string pass;  // "preferred" or "elsewhere"
  uint16_t mode;
  uint16_t width, height, bitsPerPixel, pitch, attributes;
  uint8_t xChar, yChar, biosCharHeight;
  uint8_t dacBits;
  uint32_t characterTable;  // index into MachineLog::characterTables
};

struct MachineLog {
  std::vector<MachineScreen> screens;
  std::vector<std::vector<uint8_t>> characterTables;  // 256 glyphs a table
  std::vector<uint8_t> tableHeights;
  std::vector<std::string> summary;  // MACHINE, HEAP, DONE and FAIL lines
};

// False with *error set when the file cannot be read or a line is malformed.
bool ReadMachineLog(const std::string& path, MachineLog* log, std::string* error);
