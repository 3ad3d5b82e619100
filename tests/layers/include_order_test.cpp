// The include order of the core: every include points into its own layer or
// a lower one, as the table in docs/layers.md lays the layers out, and no
// two modules (a header with its source) include each other. And the calls:
// no core file calls an exported function defined in another file, since
// the public header would let any layer reach any export unseen.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command.h"

namespace {

namespace fs = std::filesystem;

// Checks the project's own source tree: it reads layer patterns from a Markdown table, collects
// the quoted includes of the core files, and compares the two. One check gives each file and each
// include a layer and reports includes that reach upward. The other merges a header with its
// source into one module and searches the module graph for circles. Faults are gathered as text,
// so one failure lists them all, and a last test runs the same functions on a small invented core.
struct LayerPattern {
  int layer;
  std::string pattern;
};

// Each core file and the project files it includes, as paths from the
// source root.
typedef std::map<std::string, std::vector<std::string>> IncludeGraph;

const char* const kCoreFolders[] = {"platform", "exports", "runtime", "dc", "raster",
                                    "palette", "text", "draw", "opengl"};

// Rows of the table: "| 3 records | what they hold | `pattern` `pattern` |".
std::vector<LayerPattern> ReadLayerTable(const std::string& text) {
  std::vector<LayerPattern> patterns;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Keeps rows whose first cell starts with a digit, which drops the heading and the separator
    // row. The length test comes first because line[2] and the size - 2 below depend on it.
    if (line.size() < 4 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
    const int layer = std::stoi(line.substr(2));
    // The search starts before the closing bar and so finds the bar that opens the last cell.
    // Backticks in the cells before it are not taken for patterns. The row must end in its bar,
    // with no spaces after it.
    const size_t lastCell = line.rfind('|', line.size() - 2);
    for (size_t open = line.find('`', lastCell); open != std::string::npos;) {
      const size_t close = line.find('`', open + 1);
      patterns.push_back({layer, line.substr(open + 1, close - open - 1)});
      open = line.find('`', close + 1);
    }
  }
  return patterns;
}

// The layer of the longest pattern the path matches; 0 when none does.
int LayerOf(const std::string& path, const std::vector<LayerPattern>& patterns) {
  int layer = 0;
  size_t longest = 0;
  for (const LayerPattern& p : patterns) {
    if (p.pattern.size() > longest && fnmatch(p.pattern.c_str(), path.c_str(), 0) == 0) {
      layer = p.layer;
      longest = p.pattern.size();
    }
  }
  return layer;
}

// An include names a file from the source root, or a public header from
// include/.
std::string Resolve(const fs::path& root, const std::string& name) {
  // A file found from the source root takes precedence over one of the same name in include/.
  if (!fs::exists(root / name) && fs::exists(root / "include" / name)) return "include/" + name;
  return name;
}

IncludeGraph ReadCoreIncludes(const fs::path& root) {
  IncludeGraph graph;
  for (const char* folder : kCoreFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string path = fs::relative(entry.path(), root).generic_string();
      const std::string extension = entry.path().extension().string();
      // The host platform is not part of the core. Folders that the iterator returns fall out here
      // as well, unless their names end in .h or .cpp.
      if (path.rfind("platform/host/", 0) == 0 || (extension != ".h" && extension != ".cpp")) continue;
      // Creates the entry even for a file without includes, so that a missing layer is still
      // reported for it.
      std::vector<std::string>& includes = graph[path];
      std::istringstream lines(ReadTextFile(entry.path()));
      for (std::string line; std::getline(lines, line);) {
        // Counts only quoted includes that start the line; system headers in angle brackets are
        // left out. The name begins at index 10, right after the opening quote.
        if (line.rfind("#include \"", 0) != 0) continue;
        includes.push_back(Resolve(root, line.substr(10, line.find('"', 10) - 10)));
      }
    }
  }
  return graph;
}

std::vector<std::string> LayerFaults(const IncludeGraph& graph, const std::vector<LayerPattern>& patterns) {
  std::vector<std::string> faults;
  for (const auto& [file, includes] : graph) {
    const int from = LayerOf(file, patterns);
    if (from == 0) {
      faults.push_back(file + " has no layer");
      // One fault is enough for such a file: without its own layer its includes cannot be
      // compared.
      continue;
    }
    for (const std::string& include : includes) {
      const int to = LayerOf(include, patterns);
      if (to == 0) {
        faults.push_back(file + " includes " + include + ", which has no layer");
      } else if (to > from) {
        faults.push_back(file + " (layer " + std::to_string(from) + ") includes " + include +
                         " (layer " + std::to_string(to) + ")");
      }
    }
  }
  return faults;
}

// The exported names of the module definition: the first word of each line
// after EXPORTS, the alias of "alias=name".
std::vector<std::string> ReadExportNames(const std::string& definition) {
  std::vector<std::string> names;
  std::istringstream lines(definition);
  bool inExports = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "EXPORTS") {
      inExports = true;
    } else if (inExports) {
      names.push_back(word.substr(0, word.find('=')));
    }
  }
  return names;
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The names a text calls: a whole name followed by "(", not reached through
// "::", "." or "->", outside "//" comments. A definition's own line
// (`GDIAPI ... WINAPI Name(`) is not a call.
std::vector<std::string> CalledNames(const std::string& text, const std::vector<std::string>& names) {
  std::vector<std::string> called;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = line.substr(0, line.find("//"));
    if (line.rfind("GDIAPI", 0) == 0) continue;
    for (const std::string& name : names) {
      for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool whole = (at == 0 || !IsNameCharacter(line[at - 1])) && end < line.size() && line[end] == '(';
        const bool member = at > 0 && (line[at - 1] == '.' || line[at - 1] == '>' || line[at - 1] == ':');
        if (whole && !member) called.push_back(name);
      }
    }
  }
  return called;
}

// The file that defines each export: the one with a line
// `GDIAPI ... WINAPI Name(`.
std::map<std::string, std::string> ExportHomes(const std::map<std::string, std::string>& sources,
                                               const std::vector<std::string>& names) {
  std::map<std::string, std::string> homes;
  for (const auto& [file, text] : sources) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("GDIAPI", 0) != 0) continue;
      for (const std::string& name : names) {
        if (line.find(" WINAPI " + name + "(") != std::string::npos) homes[name] = file;
      }
    }
  }
  return homes;
}

std::vector<std::string> CallFaults(const std::map<std::string, std::string>& sources,
                                    const std::vector<std::string>& names) {
  const std::map<std::string, std::string> homes = ExportHomes(sources, names);
  std::vector<std::string> faults;
  for (const auto& [file, text] : sources) {
    for (const std::string& name : CalledNames(text, names)) {
      const auto home = homes.find(name);
      if (home != homes.end() && home->second != file) {
        faults.push_back(file + " calls " + name + ", exported from " + home->second);
      }
    }
  }
  return faults;
}

std::map<std::string, std::string> ReadCoreSources(const fs::path& root, const IncludeGraph& graph) {
  std::map<std::string, std::string> sources;
  for (const auto& [file, unused] : graph) {
    if (file.rfind("platform/", 0) != 0 && file.rfind("exports/", 0) != 0) sources[file] = ReadTextFile(root / file);
  }
  return sources;
}

// "dc/a.h" and "dc/a.cpp" both give "dc/a".
std::string ModuleOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

class CircleSearch {
 public:
  explicit CircleSearch(const IncludeGraph& graph) {
    for (const auto& [file, includes] : graph) {
      for (const std::string& include : includes) {
        // Without this test every source that includes its own header would count as a circle.
        if (ModuleOf(include) != ModuleOf(file)) edges_[ModuleOf(file)].push_back(ModuleOf(include));
      }
    }
    // Visit can add empty entries to edges_ while this loop runs; a std::map keeps its iterators
    // valid when that happens.
    for (const auto& [module, unused] : edges_) Visit(module);
  }

  const std::vector<std::string>& circles() const { return circles_; }

 private:
  enum State {
    kUnseen,
    kOnPath,
    kDone
  };

  void Visit(const std::string& module) {
    // Ends the recursion for modules on the path and skips finished ones, so each module is
    // expanded once.
    if (state_[module] != kUnseen) return;
    state_[module] = kOnPath;
    path_.push_back(module);
    for (const std::string& next : edges_[module]) {
      if (state_[next] == kOnPath) {
        std::string circle;
        // The text begins where next stands on the path, leaving out the modules that merely led
        // to the circle.
        for (auto at = std::find(path_.begin(), path_.end(), next); at != path_.end(); ++at) circle += *at + " -> ";
        circles_.push_back(circle + next);
      }
      Visit(next);
    }
    path_.pop_back();
    state_[module] = kDone;
  }

  std::map<std::string, std::vector<std::string>> edges_;
  std::map<std::string, State> state_;
  std::vector<std::string> path_;
  std::vector<std::string> circles_;
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Each folder holds one layer, named in the table as `folder/*`: a file whose
// folder has no row, or whose layer is not its folder's, is a fault.
std::vector<std::string> FolderFaults(const IncludeGraph& graph, const std::vector<LayerPattern>& patterns) {
  std::vector<std::string> faults;
  for (const auto& [file, unused] : graph) {
    const std::string folder = FolderOf(file);
    const auto row = std::find_if(patterns.begin(), patterns.end(),
                                  [&](const LayerPattern& p) { return p.pattern == folder + "/*"; });
    if (row == patterns.end()) {
      faults.push_back(file + " lies in " + folder + ", which has no row");
    } else if (LayerOf(file, patterns) != row->layer) {
      faults.push_back(file + " lies in " + folder + " (layer " + std::to_string(row->layer) + ") but is of layer " +
                       std::to_string(LayerOf(file, patterns)));
    }
  }
  return faults;
}

// The includes between folders: one edge from a folder to each other folder
// that one of its files includes from.
IncludeGraph FolderIncludes(const IncludeGraph& graph) {
  IncludeGraph folders;
  for (const auto& [file, includes] : graph) {
    std::vector<std::string>& edges = folders[FolderOf(file)];
    for (const std::string& include : includes) {
      const std::string to = FolderOf(include);
      if (to != FolderOf(file) && std::find(edges.begin(), edges.end(), to) == edges.end()) edges.push_back(to);
    }
  }
  return folders;
}

std::string Lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "\n  " + item;
  return text;
}

class CoreIncludes : public ::testing::Test {
 protected:
  // Members are initialised in the order of declaration, so root must stay first: the other two
  // read from it.
  const fs::path root = FLATGDI_SOURCE_DIR;
  const std::vector<LayerPattern> patterns = ReadLayerTable(ReadTextFile(root / "docs/layers.md"));
  const IncludeGraph graph = ReadCoreIncludes(root);
};

TEST_F(CoreIncludes, PointIntoTheirOwnLayerOrALowerOne) {
  ASSERT_GE(patterns.size(), 7u) << "docs/layers.md has lost its table";
  // An empty or nearly empty scan would find no faults and pass, so a minimum number of files is
  // required.
  ASSERT_GT(graph.size(), 100u);
  const std::vector<std::string> faults = LayerFaults(graph, patterns);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(CoreIncludes, CallNoExportOfAnotherFile) {
  const std::vector<std::string> names = ReadExportNames(ReadTextFile(root / "exports/gdi32.def"));
  ASSERT_GT(names.size(), 140u);
  const std::vector<std::string> faults = CallFaults(ReadCoreSources(root, graph), names);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(CoreIncludes, FormNoCircle) {
  // circles() returns a reference into a temporary. The vector has to be a copy, as here; a
  // reference would dangle after this statement.
  const std::vector<std::string> circles = CircleSearch(graph).circles();
  EXPECT_TRUE(circles.empty()) << Lines(circles);
}

TEST_F(CoreIncludes, LieInAFolderOfTheirLayer) {
  const std::vector<std::string> faults = FolderFaults(graph, patterns);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(CoreIncludes, FormNoCircleBetweenFolders) {
  const std::vector<std::string> circles = CircleSearch(FolderIncludes(graph)).circles();
  EXPECT_TRUE(circles.empty()) << Lines(circles);
}

// The checks on a made-up core: an include reaching up, a file without a
// layer, and two modules that include each other.
TEST(IncludeChecks, FindUpwardIncludesAndCircles) {
  const std::vector<LayerPattern> patterns =
      ReadLayerTable("| 1 low | x | `low/*` |\n| 2 high | y | `high/*` `low/special.h` |\n");
  ASSERT_EQ(patterns.size(), 3u);
  EXPECT_EQ(LayerOf("low/special.h", patterns), 2);
  const IncludeGraph graph = {
      {"low/a.cpp", {"low/a.h", "high/b.h"}},
      {"low/a.h", {}},
      {"high/b.cpp", {"high/b.h", "low/a.h"}},
      {"other/c.h", {"low/a.h"}},
  };
  // The graph is a sorted map, so faults come in path order. high/b.cpp including low/a.h points
  // downward and adds none.
  EXPECT_EQ(LayerFaults(graph, patterns),
            (std::vector<std::string>{"low/a.cpp (layer 1) includes high/b.h (layer 2)", "other/c.h has no layer"}));
  // high/b sorts first, so the search starts there and names the circle from it. When other/c
  // reaches low/a, that module is finished and the circle is not reported twice.
  EXPECT_EQ(CircleSearch(graph).circles(),
            (std::vector<std::string>{"high/b -> low/a -> high/b"}));
}

// The folder checks on a made-up core: a file of another layer in a folder,
// a folder without a row, and two folders of one layer that include each
// other through different modules.
TEST(FolderChecks, FindMixedFoldersAndFolderCircles) {
  const std::vector<LayerPattern> patterns =
      ReadLayerTable("| 1 low | x | `low/*` |\n| 2 high | y | `high/*` `side/*` `low/special.h` |\n");
  const IncludeGraph graph = {
      {"high/b.cpp", {"high/b.h", "side/c.h"}},
      {"loose/f.h", {"low/a.h"}},
      {"low/a.h", {}},
      {"low/special.h", {}},
      {"side/d.cpp", {"high/e.h"}},
  };
  EXPECT_EQ(FolderFaults(graph, patterns),
            (std::vector<std::string>{"loose/f.h lies in loose, which has no row",
                                      "low/special.h lies in low (layer 1) but is of layer 2"}));
  EXPECT_EQ(CircleSearch(FolderIncludes(graph)).circles(), (std::vector<std::string>{"high -> side -> high"}));
}

// The call check on a made-up core: a call of another file's export is
// found; the export's own file, a comment, a member, a longer name and a
// definition line are not calls.
TEST(CallChecks, FindCallsOfAnotherFilesExport) {
  EXPECT_EQ(ReadExportNames("LIBRARY X.DLL\nEXPORTS\n    Draw\n    Fill\n    Alias=Draw\n"),
            (std::vector<std::string>{"Draw", "Fill", "Alias"}));
  const std::map<std::string, std::string> sources = {
      {"a/draw.cpp", "GDIAPI BOOL WINAPI Draw(HDC dc) {\n  return Fill(dc);\n}\n"},
      {"a/fill.cpp", "GDIAPI BOOL WINAPI Fill(HDC dc) { return TRUE; }\nBOOL Again(HDC dc) { return Fill(dc); }\n"},
      {"b/user.cpp", "// Draw(dc) in a comment\nvoid F(S* s) { s->Draw(1); s.Fill(2); DrawMore(3); }\n"},
  };
  EXPECT_EQ(CallFaults(sources, {"Draw", "Fill"}),
            (std::vector<std::string>{"a/draw.cpp calls Fill, exported from a/fill.cpp"}));
}

}  // namespace
