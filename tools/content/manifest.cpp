/*
 * Reads a manifest into items, guide lines and layout settings. BuildLibrary runs each item's
 * generator in manifest order, expands a series into consecutive numbers, appends every guide's
 * resources after all the items, and rejects two resources with the same type and number. Inputs
 * and SpokenLines walk the same manifest, the first for build dependencies and the second for
 * listing what the sounds say. Inputs includes the noted inputs that BuildLibrary's generators
 * record, and BuildLibrary forgets them at its start, so Inputs reflects the last build.
 */
#include "content/manifest.h"

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "content/generators.h"
#include "content/sound_generators.h"

namespace content {
namespace {

// error may be null; the message is then dropped.
bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

// Only 1 to 6 decimal digits: no sign or spaces, "0" is accepted, and the largest value, 999999,
// fits an int.
bool ParseNumber(const std::string& text, int* value) {
  if (text.empty() || text.size() > 6) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  *value = n;
  return true;
}

// "a/b/c.txt" gives "a/b" and "c.txt" gives "."; "/c.txt" gives "", which still joins to "/FILE".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool LoadManifest(const std::string& path, Manifest* manifest, std::string* error) {
  std::ifstream in(path);
  // The manifest is reset only after the file opens, so a failed read leaves it unchanged.
  if (!in) return fail(error, "cannot read " + path);
  *manifest = Manifest{};
  manifest->folder = FolderOf(path);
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
      // The shift must be a plain number from 0 to 15.
      if (w.size() != 2 || !ParseNumber(w[1], &manifest->alignShift) || manifest->alignShift > 15)
        return fail(error, where + "expected: shift 0..15");
      continue;
    }
    if (w[0] == "guide") {
      GuideLine& guide = manifest->guides.emplace_back();
      guide.line = number;
      std::string why;
      if (!ParseGuide(w, &guide.guide, &why)) return fail(error, where + why);
      continue;
    }
    // "nametable" is a setting only when it stands alone. With other words after it, the line is
    // parsed as an item of type "nametable".
    if (w[0] == "nametable" && w.size() == 1) {
      manifest->nameTable = true;
      continue;
    }
    Item item;
    if (w.size() == 3) {
      // Three words mean the default "raw" generator.
      item = {w[0], w[1], "raw", w[2], number};
    } else if (w.size() == 4) {
      item = {w[0], w[1], w[2], w[3], number};
    } else {
      return fail(error, where + "expected: TYPE ID [GENERATOR] FILE");
    }
    // Generator names are checked here, so an unknown one fails at load, before any build.
    if (!HasGenerator(item.generator) && !HasSeriesGenerator(item.generator))
      return fail(error, where + "unknown generator '" + item.generator + "'");
    manifest->items.push_back(item);
  }
  return true;
}

// Sources first, in item order, then one voice table, looked up only from the first "speech" item,
// then whatever the last build noted.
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
  ForgetNotedInputs();  // what another library's build read is no dependency of this one
  *library = rsc::Library{};
  library->alignShift = manifest.alignShift;
  library->nameTable = manifest.nameTable;
  // Parallel to library->resources, so a duplicate can be reported at the manifest line that made
  // it.
  std::vector<int> lines;  // the manifest line of each resource
  for (const Item& item : manifest.items) {
    const std::string where = "line " + std::to_string(item.line) + ": ";
    rsc::Resource resource;
    if (!rsc::ParseType(item.type, &resource))
      return fail(error, where + "bad type '" + item.type + "'");
    std::string why;
    if (HasSeriesGenerator(item.generator)) {
      std::vector<std::vector<std::uint8_t>> series;
      // A series needs a numeric ID. Element i gets ID + i: ID 200 with three results gives 200,
      // 201 and 202.
      if (!ParseNumber(item.id, &resource.id))
        return fail(error, where + "a series is numbered, not named");
      if (!GenerateSeries(item.generator, manifest.folder + "/" + item.file, &series, &why))
        return fail(error, where + why);
      for (std::size_t i = 0; i < series.size(); ++i) {
        rsc::Resource next = resource;
        next.id = resource.id + static_cast<int>(i);
        next.data = std::move(series[i]);
        library->resources.push_back(std::move(next));
      }
      // Grows lines to match the resources, filling every new slot with this item's line.
      lines.resize(library->resources.size(), item.line);
      continue;
    }
    // A non-numeric ID becomes the resource's name, leaving its number at 0.
    if (!ParseNumber(item.id, &resource.id)) resource.idName = item.id;
    if (!Generate(item.generator, manifest.folder + "/" + item.file, &resource.data, &why))
      return fail(error, where + why);
    library->resources.push_back(std::move(resource));
    lines.push_back(item.line);
  }
  for (const GuideLine& guide : manifest.guides) {
    std::string why;
    if (!BuildGuide(manifest.folder, guide.guide, &library->resources, &why))
      return fail(error, "line " + std::to_string(guide.line) + ": " + why);
    lines.resize(library->resources.size(), guide.line);
  }
  // The game finds one resource for a type and a number: a second one would never be seen.
  std::map<std::tuple<std::string, int, std::string, int>, int> made;
  // The key holds the type's tag and number and the resource's name and number. A named and a
  // numbered resource never clash, while two named the same do. The first maker's line is kept, so
  // the message names both lines.
  for (std::size_t i = 0; i < library->resources.size(); ++i) {
    const rsc::Resource& r = library->resources[i];
    const auto [at, added] =
        made.emplace(std::tuple(r.typeName, r.typeNumber, r.idName, r.id), lines[i]);
    if (!added)
      return fail(error,
                  "line " + std::to_string(lines[i]) + ": " +
                      (r.typeName.empty() ? "#" + std::to_string(r.typeNumber) : r.typeName) + " " +
                      (r.idName.empty() ? std::to_string(r.id) : r.idName) + " is made on line " +
                      std::to_string(at->second) + " already");
  }
  return true;
}

// Lists the "speech" items with a numeric ID, each with the first line of its file as what it
// says, followed by every guide's entries, whose tables are read again here.
bool SpokenLines(const Manifest& manifest, std::vector<Spoken>* spoken, std::string* error) {
  spoken->clear();
  for (const Item& item : manifest.items) {
    int id = 0;
    if (item.generator != "speech" || !ParseNumber(item.id, &id)) continue;
    std::ifstream in(manifest.folder + "/" + item.file);
    std::string said;
    // A file that fails to open also fails getline, so one message covers both cases.
    if (!std::getline(in, said))
      return fail(error, "line " + std::to_string(item.line) + ": cannot read " + item.file);
    spoken->push_back({id, item.file, said});
  }
  for (const GuideLine& line : manifest.guides) {
    std::vector<GuideEntry> entries;
    std::string why;
    if (!GuideEntries(manifest.folder, line.guide, &entries, &why))
      return fail(error, "line " + std::to_string(line.line) + ": " + why);
    for (const GuideEntry& entry : entries)
      spoken->push_back({entry.sound, line.guide.table + "#" + entry.name,
                         (entry.phones ? "phones: " : "") + entry.said});
  }
  return true;
}

}  // namespace content
