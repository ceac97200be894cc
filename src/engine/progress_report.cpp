/*
 * Turns the player file into tab-separated text for tools and prints it. ProgressReport covers the
 * first header.count records, every activity of each; PrintProgressReport reads the file named by
 * gDataFileName, notes damage on stderr, and still prints whatever could be read.
 */
#include "engine/progress_report.h"

#include <cstdio>
#include <cstring>

#include "engine/score_keeping.h"

namespace {

// A name is one field of a tab-separated line: control characters would break the line.
std::string fieldOf(const char* name) {
  // strnlen stops at kNameSize, so a name that fills its field with no zero byte is still cut at
  // the field's size.
  std::string text(name, strnlen(name, kNameSize));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
  return text;
}

}  // namespace

std::string ProgressReport(const PlayerFile& file) {
  std::string out;
  for (int p = 0; p < file.header.count; ++p) {
    const PlayerRecord& r = file.records[static_cast<std::size_t>(p)];
    for (int a = 0; a < kActivities; ++a) {
      const ActivityBlock& b = r.activities[a];
      // Levels are stored from 0, so a stored level of 2 prints as level=3.
      out += fieldOf(r.name) + "\t" + ActivityName(a) + "\tlevel=" + std::to_string(b.level + 1) +
             "\tscores=";
      for (int l = 0; l < LevelsOf(a); ++l) out += (l ? "," : "") + std::to_string(b.scores[l]);
      out += "\tcomplete=" + std::string(b.complete ? "1" : "0") + "\n";
    }
  }
  return out;
}

int PrintProgressReport() {
  bool whole = false;
  const PlayerFile file = ReadPlayerFile(gDataFileName, &whole);
  if (!file.damage.empty())
    std::fprintf(stderr, "quillby: %s is damaged (%s); this is what could be read\n",
                 gDataFileName.c_str(), file.damage.c_str());
  std::fputs(ProgressReport(file).c_str(), stdout);
  return 0;
}
