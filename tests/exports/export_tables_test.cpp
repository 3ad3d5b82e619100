// The built GDI32.DLL and libgdi32.so export exactly the names of the
// module definition, the DLL under the module name GDI32.DLL, importing
// from KERNEL32.DLL alone. FLATGDI_DLL names the DLL (the test skips without
// it); FLATGDI_DLL_DEF names the module definition it was linked with,
// which otherwise is put together from the lists in exports/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Definition {
  std::string library;
  std::set<std::string> names;
  std::map<std::string, std::string> aliases;  // alias -> entry point
};

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, got);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DefinitionText() {
  if (const char* path = std::getenv("FLATGDI_DLL_DEF")) return ReadFile(path);
  const std::string lists = RunCommand("cat " FLATGDI_SOURCE_DIR "/exports/gdi32.def $(ls " FLATGDI_SOURCE_DIR
                                       "/exports/*.exports | LC_ALL=C sort)");
  return lists;
}

Definition ParseDefinition(const std::string& text) {
  Definition definition;
  const std::regex library(R"(^LIBRARY\s+(\S+)\s*$)");
  const std::regex name(R"(^\s+([A-Za-z_][A-Za-z0-9_]*)(=([A-Za-z_][A-Za-z0-9_]*))?\s*$)");
  for (const std::string& line : Lines(text)) {
    std::smatch match;
    if (std::regex_match(line, match, library)) {
      definition.library = match[1];
    } else if (std::regex_match(line, match, name)) {
      EXPECT_TRUE(definition.names.insert(match[1]).second) << "listed twice: " << match[1];
      if (match[3].matched) definition.aliases[match[1]] = match[3];
    } else if (line != "EXPORTS" && !line.empty()) {
      ADD_FAILURE() << "unexpected line in the module definition: '" << line << "'";
    }
  }
  return definition;
}

struct DllTables {
  std::string moduleName;
  std::map<std::string, std::string> exports;  // name -> address
  std::set<std::string> importedLibraries;
};

DllTables ReadDllTables(const std::string& dll) {
  const std::string dump = RunCommand("i686-w64-mingw32-objdump -p '" + dll + "'");
  const std::regex moduleName(R"(^Name\s+[0-9a-f]+\s+(\S+)$)");
  const std::regex address(R"(^\s+\[\s*(\d+)\] \+base\[\s*\d+\] ([0-9a-f]+) Export RVA$)");
  const std::regex exportName(R"(^\s+\[\s*(\d+)\] ([A-Za-z_][A-Za-z0-9_]*)$)");
  const std::regex import(R"(^\s+DLL Name: (\S+)$)");
  DllTables tables;
  std::map<std::string, std::string> addressOf;  // index -> address
  bool inNameTable = false;
  for (const std::string& line : Lines(dump)) {
    std::smatch match;
    if (line.rfind("[Ordinal/Name Pointer] Table", 0) == 0) {
      inNameTable = true;
    } else if (std::regex_match(line, match, moduleName)) {
      tables.moduleName = match[1];
    } else if (std::regex_match(line, match, address)) {
      addressOf[match[1]] = match[2];
    } else if (inNameTable && std::regex_match(line, match, exportName)) {
      tables.exports[match[2]] = addressOf[match[1]];
    } else if (std::regex_match(line, match, import)) {
      tables.importedLibraries.insert(match[1]);
    } else if (line.empty()) {
      inNameTable = false;
    }
  }
  return tables;
}

std::set<std::string> HostExports() {
  const std::string symbols = RunCommand("nm -D --defined-only " FLATGDI_BINARY_DIR "/bin/libgdi32.so");
  const std::regex symbol(R"(^[0-9a-f]+ [TtWi] (\S+)$)");
  std::set<std::string> names;
  for (const std::string& line : Lines(symbols)) {
    std::smatch match;
    if (std::regex_match(line, match, symbol)) names.insert(match[1]);
  }
  return names;
}

std::set<std::string> KeysOf(const std::map<std::string, std::string>& map) {
  std::set<std::string> keys;
  for (const auto& entry : map) keys.insert(entry.first);
  return keys;
}

std::string Difference(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::string missing;
  for (const std::string& name : a) {
    if (b.count(name) == 0) missing += " " + name;
  }
  return missing;
}

TEST(ExportTables, HostLibraryExportsTheDefinedNames) {
  const Definition definition = ParseDefinition(DefinitionText());
  const std::set<std::string> host = HostExports();
  EXPECT_EQ(Difference(definition.names, host), "") << "defined but not exported by libgdi32.so";
  EXPECT_EQ(Difference(host, definition.names), "") << "exported by libgdi32.so but not defined";
}

class DllTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dll = std::getenv("FLATGDI_DLL");
    if (dll == nullptr || *dll == 0) GTEST_SKIP() << "FLATGDI_DLL does not name a built GDI32.DLL";
    tables = ReadDllTables(dll);
    definition = ParseDefinition(DefinitionText());
  }

  DllTables tables;
  Definition definition;
};

TEST_F(DllTablesTest, ExportDirectoryNamesTheModule) {
  EXPECT_EQ(tables.moduleName, "GDI32.DLL");
  EXPECT_EQ(definition.library, "GDI32.DLL");
}

TEST_F(DllTablesTest, ExportsExactlyTheDefinedNames) {
  const std::set<std::string> exported = KeysOf(tables.exports);
  EXPECT_EQ(Difference(definition.names, exported), "") << "defined but not exported by the DLL";
  EXPECT_EQ(Difference(exported, definition.names), "") << "exported by the DLL but not defined";
  EXPECT_EQ(exported, HostExports());
}

TEST_F(DllTablesTest, AliasesShareTheirEntryPoint) {
  for (const auto& alias : definition.aliases) {
    ASSERT_EQ(tables.exports.count(alias.first), 1u) << alias.first;
    ASSERT_EQ(tables.exports.count(alias.second), 1u) << alias.second;
    EXPECT_EQ(tables.exports.at(alias.first), tables.exports.at(alias.second)) << alias.first;
  }
}

TEST_F(DllTablesTest, ImportsFromKernel32Alone) {
  EXPECT_EQ(tables.importedLibraries, std::set<std::string>{"KERNEL32.DLL"});
}

}  // namespace
