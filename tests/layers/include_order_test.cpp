// The include order of the core: every include points into its own layer or
// a lower one, as the table in docs/layers.md lays the layers out, and no
// two modules (a header with its source) include each other.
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
    if (line.size() < 4 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
    const int layer = std::stoi(line.substr(2));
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
  if (!fs::exists(root / name) && fs::exists(root / "include" / name)) return "include/" + name;
  return name;
}

IncludeGraph ReadCoreIncludes(const fs::path& root) {
  IncludeGraph graph;
  for (const char* folder : kCoreFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string path = fs::relative(entry.path(), root).generic_string();
      const std::string extension = entry.path().extension().string();
      if (path.rfind("platform/host/", 0) == 0 || (extension != ".h" && extension != ".cpp")) continue;
      std::vector<std::string>& includes = graph[path];
      std::istringstream lines(ReadTextFile(entry.path()));
      for (std::string line; std::getline(lines, line);) {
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

std::string ModuleOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

class CircleSearch {
 public:
  explicit CircleSearch(const IncludeGraph& graph) {
    for (const auto& [file, includes] : graph) {
      for (const std::string& include : includes) {
        if (ModuleOf(include) != ModuleOf(file)) edges_[ModuleOf(file)].push_back(ModuleOf(include));
      }
    }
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
    if (state_[module] != kUnseen) return;
    state_[module] = kOnPath;
    path_.push_back(module);
    for (const std::string& next : edges_[module]) {
      if (state_[next] == kOnPath) {
        std::string circle;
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

std::string Lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "\n  " + item;
  return text;
}

class CoreIncludes : public ::testing::Test {
 protected:
  const fs::path root = FLATGDI_SOURCE_DIR;
  const std::vector<LayerPattern> patterns = ReadLayerTable(ReadTextFile(root / "docs/layers.md"));
  const IncludeGraph graph = ReadCoreIncludes(root);
};

TEST_F(CoreIncludes, PointIntoTheirOwnLayerOrALowerOne) {
  ASSERT_GE(patterns.size(), 7u) << "docs/layers.md has lost its table";
  ASSERT_GT(graph.size(), 100u);
  const std::vector<std::string> faults = LayerFaults(graph, patterns);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(CoreIncludes, FormNoCircle) {
  const std::vector<std::string> circles = CircleSearch(graph).circles();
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
  EXPECT_EQ(LayerFaults(graph, patterns),
            (std::vector<std::string>{"low/a.cpp (layer 1) includes high/b.h (layer 2)", "other/c.h has no layer"}));
  EXPECT_EQ(CircleSearch(graph).circles(),
            (std::vector<std::string>{"high/b -> low/a -> high/b"}));
}

}  // namespace
