#include "content/manifest.h"

#include <fstream>
#include <sstream>

#include "content/generators.h"
#include "content/sound_generators.h"

namespace content {
namespace {

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool parseNumber(const std::string& text, int* value) {
  if (text.empty() || text.size() > 6) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  *value = n;
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

bool LoadManifest(const std::string& path, Manifest* manifest, std::string* error) {
  std::ifstream in(path);
  if (!in) return fail(error, "cannot read " + path);
  *manifest = Manifest{};
  manifest->folder = folderOf(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    const std::string where = path + ":" + std::to_string(number) + ": ";
    // "#12" is a numeric type; any other word starting with '#' opens a comment.
    if (w.empty() || (w[0][0] == '#' && (w[0].size() == 1 || w[0][1] < '0' || w[0][1] > '9')))
      continue;
    if (w[0] == "shift") {
      if (w.size() != 2 || !parseNumber(w[1], &manifest->alignShift) || manifest->alignShift > 15)
        return fail(error, where + "expected: shift 0..15");
      continue;
    }
    if (w[0] == "nametable" && w.size() == 1) {
      manifest->nameTable = true;
      continue;
    }
    Item item;
    if (w.size() == 3) {
      item = {w[0], w[1], "raw", w[2], number};
    } else if (w.size() == 4) {
      item = {w[0], w[1], w[2], w[3], number};
    } else {
      return fail(error, where + "expected: TYPE ID [GENERATOR] FILE");
    }
    if (!HasGenerator(item.generator) && !HasSeriesGenerator(item.generator))
      return fail(error, where + "unknown generator '" + item.generator + "'");
    manifest->items.push_back(item);
  }
  return true;
}

std::vector<std::string> Inputs(const Manifest& manifest) {
  std::vector<std::string> files;
  std::string voices;  // spoken lines depend on the voice table too
  for (const Item& item : manifest.items) {
    files.push_back(manifest.folder + "/" + item.file);
    if (item.generator == "speech" && voices.empty()) voices = VoiceTableFor(files.back());
  }
  if (!voices.empty()) files.push_back(voices);
  files.insert(files.end(), NotedInputs().begin(), NotedInputs().end());
  return files;
}

bool BuildLibrary(const Manifest& manifest, rsc::Library* library, std::string* error) {
  *library = rsc::Library{};
  library->alignShift = manifest.alignShift;
  library->nameTable = manifest.nameTable;
  for (const Item& item : manifest.items) {
    const std::string where = "line " + std::to_string(item.line) + ": ";
    rsc::Resource resource;
    if (!rsc::ParseType(item.type, &resource))
      return fail(error, where + "bad type '" + item.type + "'");
    std::string why;
    if (HasSeriesGenerator(item.generator)) {
      std::vector<std::vector<std::uint8_t>> series;
      if (!parseNumber(item.id, &resource.id))
        return fail(error, where + "a series is numbered, not named");
      if (!GenerateSeries(item.generator, manifest.folder + "/" + item.file, &series, &why))
        return fail(error, where + why);
      for (std::size_t i = 0; i < series.size(); ++i) {
        rsc::Resource next = resource;
        next.id = resource.id + static_cast<int>(i);
        next.data = std::move(series[i]);
        library->resources.push_back(std::move(next));
      }
      continue;
    }
    if (!parseNumber(item.id, &resource.id)) resource.idName = item.id;
    if (!Generate(item.generator, manifest.folder + "/" + item.file, &resource.data, &why))
      return fail(error, where + why);
    library->resources.push_back(std::move(resource));
  }
  return true;
}

}  // namespace content
