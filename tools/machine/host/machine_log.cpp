/*
 * Parses a run's serial log into a MachineLog, line by line. The first word of a line selects its
 * handling: CHARS adds a character table, SCREEN adds a screen tied to the latest table, summary
 * lines are kept as text and other lines are skipped. A table therefore has to come before the
 * screens that use it. The first malformed line ends the reading, and what was read before it
 * stays in the log.
 */
#include "tools/machine/host/machine_log.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

// The key=value words of a line after its first word.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream words(line);
  std::string word;
  words >> word;
  while (words >> word) {
    const size_t equals = word.find('=');
    // The split is at the first '=', so a value may hold another; a repeated key keeps its last
    // value.
    if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

bool Number(const std::map<std::string, std::string>& fields, const char* key, int base, uint32_t* value) {
  const auto found = fields.find(key);
  // An empty value is refused here because strtoul would stop at its NUL at once and the end test
  // below would take it for 0.
  if (found == fields.end() || found->second.empty()) return false;
  char* end = nullptr;
  *value = static_cast<uint32_t>(std::strtoul(found->second.c_str(), &end, base));
  return *end == '\0';
}

bool ReadTable(const std::string& line, MachineLog* log) {
  const auto fields = Fields(line);
  uint32_t height;
  if (!Number(fields, "height", 10, &height) || height == 0 || height > 32) return false;
  // The glyph bytes are the last word of the line, two digits each: height 16 takes 256 * 16 * 2 =
  // 8192 digits.
  const std::string hex = line.substr(line.rfind(' ') + 1);
  if (hex.size() != 256 * height * 2) return false;
  std::vector<uint8_t> table(256 * height);
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = static_cast<uint8_t>(std::stoul(hex.substr(i * 2, 2), nullptr, 16));
  }
  log->characterTables.push_back(table);
  log->tableHeights.push_back(static_cast<uint8_t>(height));
  return true;
}

bool ReadScreen(const std::string& line, MachineLog* log) {
  const auto fields = Fields(line);
  uint32_t v[11];
  const char* keys[11] = {"mode", "width", "height", "bpp", "pitch", "attributes", "xchar", "ychar", "bioschar", "dac",
                          "heap"};
  // Bases pair with keys by position: mode=101 is read as 0x101, width=640 as decimal.
  const int bases[11] = {16, 10, 10, 10, 10, 16, 10, 10, 10, 10, 10};
  for (int i = 0; i < 11; ++i) {
    if (!Number(fields, keys[i], bases[i], &v[i])) return false;
  }
  // Without a table the index below, size() - 1, would wrap around.
  if (log->characterTables.empty() || fields.count("pass") == 0) return false;
  log->screens.push_back(MachineScreen{fields.at("pass"), static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                       static_cast<uint16_t>(v[2]), static_cast<uint16_t>(v[3]),
                                       static_cast<uint16_t>(v[4]), static_cast<uint16_t>(v[5]),
                                       static_cast<uint8_t>(v[6]), static_cast<uint8_t>(v[7]),
                                       static_cast<uint8_t>(v[8]), static_cast<uint8_t>(v[9]),
                                       static_cast<uint32_t>(log->characterTables.size() - 1)});
  return true;
}

}  // namespace

bool ReadMachineLog(const std::string& path, MachineLog* log, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A '\r' left on a CHARS line would count as a digit and fail its length check.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool ok = true;
    if (line.rfind("CHARS ", 0) == 0)
      ok = ReadTable(line, log);
    else if (line.rfind("SCREEN ", 0) == 0)
      ok = ReadScreen(line, log);
    else if (line.rfind("MACHINE ", 0) == 0 || line.rfind("HEAP ", 0) == 0 || line.rfind("DONE ", 0) == 0 ||
             line.rfind("FAIL ", 0) == 0)
      log->summary.push_back(line);
    if (!ok) {
      *error = path + ":" + std::to_string(number) + ": a malformed line";
      return false;
    }
  }
  return true;
}
