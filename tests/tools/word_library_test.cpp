/*
 * Checks the built speech library against its sources: every game word item, each word of the word
 * table and each letter sound needs a resource whose source file starts with that text, and each
 * sound's length must fall in its range. spoken() turns the manifest and source files into an
 * id-to-text map, and secondsOf() reads one sound's length back from the built resource file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/word_items.h"
#include "res/istream_dll16.h"
#include "sound/wave_header.h"

namespace {

const std::string kFolder = std::string(QB_CONTENT) + "/qb1dbs";
const std::string kLibrary = std::string(QB_BUILT_RSC) + "/qb1dbs.rsc";

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// What each resource of the manifest says: the first line of its source.
std::map<int, std::string> spoken() {
  std::ifstream manifest(kFolder + "/manifest");
  std::map<int, std::string> out;
  for (std::string line; std::getline(manifest, line);) {
    const std::vector<std::string> w = words(line);
    if (w.size() != 4 || w[0] != "WAVE" || w[2] != "speech") continue;
    std::ifstream source(kFolder + "/" + w[3]);
    // operator[] creates the entry before the read, so an id whose source can't be opened still
    // appears, with empty text.
    std::getline(source, out[std::stoi(w[1])]);
  }
  return out;
}

double secondsOf(int id) {
  OMIStreamDLL16 stream(static_cast<short>(id), "WAVE", kLibrary.c_str(), -1, nullptr);
  const long size = stream.getData();
  const OMWaveHeader header = OMWaveParseHeader(stream.data(), size, size);
  // A non-positive length or any rate but 22050 gives 0 s, which fails both ranges below; length
  // 11025 gives 0.5 s.
  if (header.length <= 0 || header.rate != 22050) return 0;
  return header.length / 22050.0;
}

TEST(WordLibrary, EveryWordAndLetterSoundHasItsNumber) {
  const std::map<int, std::string> says = spoken();
  // The game's own word items name the sounds they play: each must say the item's word.
  std::set<std::string> items;
  int itemCount = 0;
  for (int c = 0; c < kItemCategories; ++c)
    for (int p = 0; p < CategorySize(c); ++p) {
      const VopItem* item = CategoryItem(c, p);
      ASSERT_NE(item, nullptr);
      // A missing id compares as an empty string, and the sound id is printed with any mismatch.
      EXPECT_EQ(says.count(item->sound) ? says.at(item->sound) : "", item->word) << item->sound;
      items.insert(item->word);
      ++itemCount;
    }
  ASSERT_EQ(itemCount, 70);
  // Table words that are not item words take consecutive ids from 8671, in table order.
  int id = 8671;

  std::ifstream tableFile(kFolder + "/word_table.txt");
  std::vector<std::string> table;
  for (std::string word; tableFile >> word;) table.push_back(word);
  ASSERT_EQ(table.size(), 214u);
  for (const std::string& word : table) {
    if (items.count(word)) continue;
    EXPECT_EQ(says.count(id) ? says.at(id) : "", word) << id;
    ++id;
  }
  // 8816 - 8671 = 145 ids used, the 145 of the size check below.
  EXPECT_EQ(id, 8816);

  // rfind at position 0 is 0 only for text starting with "phones:", and a missing id gives 1 and
  // fails; 'a' (97) is id 8943.
  for (char letter = 'a'; letter <= 'z'; ++letter)
    EXPECT_EQ(says.count(8846 + letter) ? says.at(8846 + letter).rfind("phones:", 0) : 1, 0u)
        << letter;
  // Map keys are unique, so this rules out any speech entry beyond items, table words and letters.
  EXPECT_EQ(says.size(), 70u + 145u + 26u);
}

// Words said slowly and whole (the old trimming cut "cat" to 0.29 s), letter sounds short.
TEST(WordLibrary, WordsAreWholeAndLetterSoundsShort) {
  for (const auto& [id, said] : spoken()) {
    const double seconds = secondsOf(id);
    if (said.rfind("phones:", 0) == 0) {
      EXPECT_GE(seconds, 0.1) << said;
      EXPECT_LE(seconds, 0.7) << said;
    } else {
      EXPECT_GE(seconds, 0.45) << said;
      EXPECT_LE(seconds, 1.4) << said;
    }
  }
}

}  // namespace
