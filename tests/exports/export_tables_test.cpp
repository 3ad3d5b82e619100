// The built GDI32.DLL and libgdi32.so export exactly the names of the
// module definition, the DLL under the module name GDI32.DLL, importing
// from KERNEL32.DLL alone. FLATGDI_DLL names the DLL (the test skips without
// it).
#include <gtest/gtest.h>
#include "exports/gdi32.h"
#include "tests/support/command.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Definition {
  std::string library;
  // Holds every exported name, aliases included; the map below repeats only the aliases, with what
  // they stand for.
  std::set<std::string> names;
  std::map<std::string, std::string> aliases;  // alias -> entry point
};

// The output of a command that must succeed.
std::string OutputOf(const std::string& command) {
  // An ASSERT cannot be used in a function that returns a value, so after a failure the caller
  // still gets the output and parses it.
  const CommandRun run = RunCommand(command);
  EXPECT_EQ(run.status, 0) << command;
  return run.output;
}

// Blank lines stay in the result as empty strings, and ReadDllTables needs them to see where a
// table ends. A final newline adds no extra line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at any run of white space, so indentation is lost; a caller that cares about it must look
// at the line itself.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsIdentifier(const std::string& word) {
  // The cast matters because isdigit and isalnum are undefined for negative char values. A
  // decorated name such as BitBlt@36 is no identifier here, because of its @.
  if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool IsHex(const std::string& word) {
  // Lower case only and without a prefix: the x of 0x makes a word fail.
  return !word.empty() && word.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// "[  12]" at the start of a line: the index, or -1.
int BracketIndex(const std::vector<std::string>& words, size_t* next) {
  // Padding splits the bracket into several words: "[  12]" arrives as "[" and "12]". They are
  // joined until the closing bracket turns up, and next is then the word after it. On -1, next is
  // left as it was.
  std::string joined;
  size_t i = 0;
  for (; i < words.size() && joined.find(']') == std::string::npos; ++i) joined += words[i];
  if (joined.size() < 3 || joined[0] != '[' || joined.back() != ']') return -1;
  const std::string digits = joined.substr(1, joined.size() - 2);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  *next = i;
  return std::stoi(digits);
}

std::string DefinitionText() { return ReadTextFile(FLATGDI_SOURCE_DIR "/exports/gdi32.def"); }

// Accepts a narrow form of the file: a LIBRARY line, the EXPORTS heading, blank lines, and
// indented entries of one word. Anything else is reported as a failure and skipped, so an entry
// with an ordinal or a keyword cannot slip in unnoticed.
Definition ParseDefinition(const std::string& text) {
  Definition definition;
  for (const std::string& line : Lines(text)) {
    const std::vector<std::string> words = Words(line);
    if (words.empty() || (words.size() == 1 && words[0] == "EXPORTS")) continue;
    if (words.size() == 2 && words[0] == "LIBRARY") {
      definition.library = words[1];
      continue;
    }
    // An alias is written name=target: "GdiSwapBuffers=SwapBuffers" gives the name GdiSwapBuffers
    // and the target SwapBuffers. Without the sign, find returns npos and substr takes the whole
    // word.
    const size_t equals = words[0].find('=');
    const std::string name = words[0].substr(0, equals);
    const std::string target = equals == std::string::npos ? std::string() : words[0].substr(equals + 1);
    const bool wellFormed = words.size() == 1 && line[0] == ' ' && IsIdentifier(name) &&
                            (equals == std::string::npos || IsIdentifier(target));
    if (!wellFormed) {
      ADD_FAILURE() << "unexpected line in the module definition: '" << line << "'";
      continue;
    }
    // The insertion is part of the check: it fails for a name that is already in the set.
    EXPECT_TRUE(definition.names.insert(name).second) << "listed twice: " << name;
    if (!target.empty()) definition.aliases[name] = target;
  }
  return definition;
}

struct DllTables {
  std::string moduleName;
  // The address stays as text, since it is only compared with other addresses from the same dump.
  std::map<std::string, std::string> exports;  // name -> address
  std::set<std::string> importedLibraries;
};

// Reads the module name, the export address and name tables, and the
// imported libraries from objdump's account of the DLL.
DllTables ReadDllTables(const std::string& dll) {
  const std::string dump = OutputOf("i686-w64-mingw32-objdump -p '" + dll + "'");
  DllTables tables;
  // Links the two tables: rows of the address table fill it by index, and rows of the name table
  // look their index up. The address table therefore has to come first in the dump.
  std::map<int, std::string> addressOf;
  bool inNameTable = false;
  for (const std::string& line : Lines(dump)) {
    const std::vector<std::string> words = Words(line);
    size_t next = 0;
    const int index = BracketIndex(words, &next);
    if (line.rfind("[Ordinal/Name Pointer] Table", 0) == 0) {
      inNameTable = true;
    } else if (line.rfind("Name ", 0) == 0 && words.size() == 3 && IsHex(words[1])) {
      // The word count and the hexadecimal second word tell this line from others that begin with
      // "Name".
      tables.moduleName = words[2];
    } else if (index >= 0 && words.size() >= next + 3 && words[words.size() - 2] == "Export" &&
               words.back() == "RVA") {
      // Taken from the end of the row, so it does not matter which words stand between the index
      // and the address.
      addressOf[index] = words[words.size() - 3];
    } else if (index >= 0 && inNameTable && words.size() == next + 1) {
      // A name row is its index and one more word. If the address is missing, the lookup below
      // adds an empty one and reading goes on.
      EXPECT_EQ(addressOf.count(index), 1u) << "no address for " << words[next];
      tables.exports[words[next]] = addressOf[index];
    } else if (words.size() == 3 && words[0] == "DLL" && words[1] == "Name:") {
      tables.importedLibraries.insert(words[2]);
    } else if (words.empty()) {
      // Without this, a later bracketed row with a single word would be taken for an exported
      // name.
      inNameTable = false;
    }
  }
  return tables;
}

std::set<std::string> HostExports() {
  const std::string symbols = OutputOf("nm -D --defined-only " FLATGDI_BINARY_DIR "/bin/libgdi32.so");
  std::set<std::string> names;
  for (const std::string& line : Lines(symbols)) {
    const std::vector<std::string> words = Words(line);
    // Keeps global, weak and indirect functions. Exported data has other type letters and is left
    // out, as are lines without an address.
    if (words.size() == 3 && (words[1] == "T" || words[1] == "W" || words[1] == "i")) names.insert(words[2]);
  }
  return names;
}

std::set<std::string> KeysOf(const std::map<std::string, std::string>& map) {
  std::set<std::string> keys;
  for (const auto& entry : map) keys.insert(entry.first);
  return keys;
}

// Works one way only: it lists the names of a that b lacks. An empty result means that b holds all
// of a, so equality takes two calls with the arguments swapped.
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
  // A skip here also keeps the test body from running, so the bodies can count on the variable
  // being set and both tables being read.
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
  // Ties the two builds to each other as well as to the definition.
  EXPECT_EQ(exported, HostExports());
}

TEST_F(DllTablesTest, AliasesShareTheirEntryPoint) {
  for (const auto& alias : definition.aliases) {
    // Checked first because at() throws for a name that is not there.
    ASSERT_EQ(tables.exports.count(alias.first), 1u) << alias.first;
    ASSERT_EQ(tables.exports.count(alias.second), 1u) << alias.second;
    EXPECT_EQ(tables.exports.at(alias.first), tables.exports.at(alias.second)) << alias.first;
  }
}

// The whole interface: 147 Win32 functions and one private export, three of
// them under a second name.
TEST(ExportTables, DefinitionListsTheWholeInterface) {
  const Definition definition = ParseDefinition(DefinitionText());
  std::set<std::string> interface;
  for (const std::string& line : Lines(ReadTextFile(FLATGDI_SOURCE_DIR "/tests/exports/interface_names.txt"))) {
    if (!line.empty()) interface.insert(line);
  }
  // A set drops repeated lines, so a name listed twice in place of another makes the count fall
  // short.
  ASSERT_EQ(interface.size(), 148u);
  EXPECT_EQ(Difference(interface, definition.names), "") << "part of the interface but not defined";
  EXPECT_EQ(Difference(definition.names, interface), "") << "defined but not part of the interface";
  const std::map<std::string, std::string> aliases = {{"GdiDescribePixelFormat", "DescribePixelFormat"},
                                                      {"GdiSetPixelFormat", "SetPixelFormat"},
                                                      {"GdiSwapBuffers", "SwapBuffers"}};
  EXPECT_EQ(definition.aliases, aliases);
}

// docs/api.md gives each exported name one row of a family table, whose
// first cell is the name; the docs and the changelog carry the project's
// version.
TEST(ExportTables, ApiReferenceCoversExactlyTheDefinedNames) {
  const Definition definition = ParseDefinition(DefinitionText());
  const std::string reference = ReadTextFile(FLATGDI_SOURCE_DIR "/docs/api.md");
  std::set<std::string> documented;
  for (const std::string& line : Lines(reference)) {
    if (line.rfind("| `", 0) != 0) continue;
    // The row's opening, a bar, a space and a backtick, is three characters long. In "| `BitBlt`
    // |" the closing backtick is at 9, so the name is the 6 characters from 3 on.
    const size_t end = line.find('`', 3);
    const std::string name = line.substr(3, end - 3);
    EXPECT_TRUE(documented.insert(name).second) << "documented twice: " << name;
  }
  EXPECT_EQ(Difference(definition.names, documented), "") << "exported but not in docs/api.md";
  EXPECT_EQ(Difference(documented, definition.names), "") << "in docs/api.md but not exported";
  EXPECT_EQ(Lines(reference).front(), "# flatgdi " FLATGDI_VERSION " — API reference");
  EXPECT_EQ(Lines(ReadTextFile(FLATGDI_SOURCE_DIR "/docs/target.md")).front(),
            "# flatgdi " FLATGDI_VERSION " — GDI32.DLL in its real setting");
}

// One version throughout: the header's macros, the changelog's latest
// release (unreleased changes may stand above it), the host libraries'
// sonames and flatgdi.pc.
TEST(ProjectVersion, IsTheHeadersEverywhere) {
  EXPECT_STREQ(FLATGDI_VERSION_STRING, FLATGDI_VERSION);
  EXPECT_EQ(std::to_string(FLATGDI_VERSION_MAJOR) + "." + std::to_string(FLATGDI_VERSION_MINOR) + "." +
                std::to_string(FLATGDI_VERSION_PATCH),
            FLATGDI_VERSION);
  // Two decimal digits each for minor and patch: version 1.2.3 would be 10203.
  EXPECT_EQ(FLATGDI_VERSION_NUMBER,
            FLATGDI_VERSION_MAJOR * 10000 + FLATGDI_VERSION_MINOR * 100 + FLATGDI_VERSION_PATCH);
  std::string latestRelease;
  for (const std::string& line : Lines(ReadTextFile(FLATGDI_SOURCE_DIR "/CHANGELOG.md"))) {
    // The first heading other than Unreleased is taken, so the newest release must stand at the
    // top, and its heading must be the bare version.
    if (line.rfind("## ", 0) == 0 && line != "## Unreleased") {
      latestRelease = line.substr(3);
      break;
    }
  }
  EXPECT_EQ(latestRelease, FLATGDI_VERSION);
  for (const char* library : {"libgdi32.so", "libflatplatform.so", "liblfbdrv_control.so"}) {
    const std::string dynamic = OutputOf(std::string("readelf -d " FLATGDI_BINARY_DIR "/bin/") + library);
    // The closing bracket belongs to the match, so major version 1 is not found in a soname that
    // ends in 10.
    EXPECT_NE(dynamic.find(std::string("[") + library + "." + std::to_string(FLATGDI_VERSION_MAJOR) + "]"),
              std::string::npos)
        << dynamic;
  }
  EXPECT_NE(ReadTextFile(FLATGDI_BINARY_DIR "/flatgdi.pc").find("\nVersion: " FLATGDI_VERSION "\n"),
            std::string::npos);
}

TEST_F(DllTablesTest, HasOneEntryPointPerFunction) {
  std::set<std::string> entryPoints;
  for (const auto& entry : tables.exports) entryPoints.insert(entry.second);
  EXPECT_EQ(tables.exports.size(), 148u);
  // The 148 names less the three aliases. Two other functions that shared an address would lower
  // this number.
  EXPECT_EQ(entryPoints.size(), 145u);
}

TEST_F(DllTablesTest, ImportsFromKernel32Alone) {
  EXPECT_EQ(tables.importedLibraries, std::set<std::string>{"KERNEL32.DLL"});
}

// The shipped form: no symbols or debug information in the DLL, which names
// its debug file, and a version resource of the project's version.
TEST_F(DllTablesTest, ShipsStrippedWithDebugLinkAndVersion) {
  const std::string dll = std::getenv("FLATGDI_DLL");
  const std::string sections = OutputOf("i686-w64-mingw32-objdump -h '" + dll + "'");
  EXPECT_EQ(sections.find(".debug_"), std::string::npos) << "debug sections shipped";
  // The message is looked for in both output streams, hence the redirection; nm must also exit
  // with 0.
  EXPECT_NE(OutputOf("i686-w64-mingw32-nm '" + dll + "' 2>&1").find("no symbols"), std::string::npos);
  const std::string link = OutputOf("i686-w64-mingw32-objdump -s -j .gnu_debuglink '" + dll + "'");
  // The dump shows the zero byte that ends the file name as a dot. The name's 15 characters and
  // that byte just fill one row of 16, so the text is not broken across rows.
  EXPECT_NE(link.find("GDI32.DLL.debug."), std::string::npos) << link;
  // The symbols live on in the debug file beside the DLL. The name has its stdcall form: nine
  // arguments of 4 bytes make 36.
  EXPECT_NE(OutputOf("i686-w64-mingw32-nm '" + dll + ".debug'").find(" T _BitBlt@36"), std::string::npos);

  std::string version = FLATGDI_VERSION;
  // The resource separates the parts with commas and has a fourth part, 0, which the comparison
  // adds: 1.2.3 would be 1,2,3,0.
  for (char& c : version) c = c == '.' ? ',' : c;
  const std::string resource = OutputOf("i686-w64-mingw32-windres -i '" + dll + "' -O rc");
  std::string fileVersion;
  for (const std::string& line : Lines(resource)) {
    const std::vector<std::string> words = Words(line);
    if (!words.empty() && words[0] == "FILEVERSION") {
      // Joining the words drops any spaces after the commas.
      for (size_t i = 1; i < words.size(); ++i) fileVersion += words[i];
    }
  }
  EXPECT_EQ(fileVersion, version + ",0");
  EXPECT_NE(resource.find("\"FileVersion\", \"" FLATGDI_VERSION "\""), std::string::npos) << resource;

  // Opened at its end, so the position is the file's size in bytes; the limit is 163840.
  std::ifstream file(dll, std::ios::binary | std::ios::ate);
  EXPECT_LT(file.tellg(), 160 * 1024) << "the release DLL outgrew its budget";
}

}  // namespace
