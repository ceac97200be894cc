// The code's layers, checked on the source tree: a folder includes only from its own layer or
// below, and the content writers, which make the data the game reads, never include the platform
// layer (they may share the game's format code, which is plain C++).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// platform < app, gfx, res < sound < script < trinket < engine < activities, signin
const std::map<std::string, int> kLayerOf = {
    {"platform", 0}, {"app", 1},     {"gfx", 1},    {"res", 1},        {"sound", 2},
    {"script", 3},   {"trinket", 4}, {"engine", 5}, {"activities", 6}, {"signin", 6},
};

const std::vector<std::string> kContentWriters = {"tools/content", "tools/picture", "tools/font",
                                                  "tools/wave"};

struct Include {
  std::string file;
  int line;
  std::string target;  // the first folder of the included path
};

// Every `#include "folder/..."` of the C++ files under a folder.
std::vector<Include> IncludesUnder(const fs::path& root, const fs::path& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)");
  std::vector<Include> found;
  if (!fs::exists(root / folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude))
        found.push_back({fs::relative(entry.path(), root).string(), line, m[1]});
    }
  }
  return found;
}

std::optional<int> LayerOf(const std::string& folder) {
  const auto it = kLayerOf.find(folder);
  if (it == kLayerOf.end()) return std::nullopt;
  return it->second;
}

// The includes of the given tree that break the rules above.
std::vector<std::string> Violations(const fs::path& root) {
  std::vector<std::string> wrong;
  for (const auto& [folder, layer] : kLayerOf)
    for (const Include& inc : IncludesUnder(root, fs::path("src") / folder)) {
      const auto target = LayerOf(inc.target);
      if (target && *target > layer)
        wrong.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target +
                        "/, a layer above " + folder + "/");
    }
  for (const std::string& writer : kContentWriters)
    for (const Include& inc : IncludesUnder(root, writer))
      if (inc.target == "platform")
        wrong.push_back(inc.file + ":" + std::to_string(inc.line) +
                        " includes the game's platform/ from a content writer");
  return wrong;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(Layers, TheSourceTreeKeepsThem) {
  const std::vector<std::string> wrong = Violations(QB_SOURCE_DIR);
  std::string list;
  for (const std::string& w : wrong) list += w + "\n";
  EXPECT_TRUE(wrong.empty()) << list;
}

TEST(Layers, UpwardAndContentWriterIncludesAreFound) {
  const fs::path root = fs::path(testing::TempDir()) / "layout_fixture";
  fs::remove_all(root);
  Write(root / "src/engine/fine.cpp", "#include \"engine/a.h\"\n#include \"platform/b.h\"\n");
  Write(root / "src/gfx/peer.cpp", "#include \"res/c.h\"\n#include <vector>\n");
  Write(root / "src/sound/up.h", "#pragma once\n  #  include \"trinket/d.h\"\n");
  Write(root / "src/app/way_up.cpp", "\n\n#include \"activities/sorter/e.h\"\n");
  Write(root / "tools/picture/p.cpp",
        "#include \"picture/own.h\"\n#include \"platform/screen.h\"\n");
  Write(root / "tools/rsc/r.cpp", "#include \"engine/any.h\"\n");  // programs may use the game
  const std::vector<std::string> expected = {
      "src/app/way_up.cpp:3 includes activities/, a layer above app/",
      "src/sound/up.h:2 includes trinket/, a layer above sound/",
      "tools/picture/p.cpp:2 includes the game's platform/ from a content writer",
  };
  EXPECT_EQ(Violations(root), expected);
  fs::remove_all(root);
}

}  // namespace
