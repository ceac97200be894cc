#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

// The share of the word table that the recogniser hears right in the built word library. A change
// to the voices or the shaping that loses words shows here.
constexpr double kWordTableShare = 52.3;

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One result line of the hearing check for a resource: "ID\tKIND\t...".
std::string resultFor(const std::string& result, int id) {
  std::istringstream lines(result);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(std::to_string(id) + "\t", 0) == 0) return line;
  return "";
}

// A small library with a word said right, a word said as another, a sentence and a letter sound:
// the check must tell each apart, with a vocabulary of six words.
TEST(HearingCheck, TellsRightWordsFromWrongOnesAndScoresLines) {
  const fs::path folder = fs::temp_directory_path() / ("qb-hearing-" + std::to_string(getpid()));
  fs::create_directories(folder / "made");
  fs::create_directories(folder / "told");
  const auto write = [&](const fs::path& path, const std::string& text) {
    std::ofstream(folder / path) << text;
  };
  write("voices.txt", "Quillby rms 0 1.05 1.4\n");
  write("table.txt", "cat\ndog\nsun\nbed\npig\nhen\n");
  const std::string manifest =
      "WAVE 1 speech pig.say\nWAVE 2 speech said.say\nWAVE 3 speech line.say\n"
      "WAVE 4 speech letter.say\nWAVE 5 speech hum.say\nWAVE 6 speech ah.say\n";
  for (const char* kind : {"made", "told"}) {
    write(fs::path(kind) / "manifest", manifest);
    write(fs::path(kind) / "pig.say", "pig\nspeaker Quillby\n");
    write(fs::path(kind) / "line.say", "Put the pig in the pen.\nspeaker Quillby\n");
    write(fs::path(kind) / "letter.say", "phones: pau s pau\nspeaker Quillby\n");
  }
  // The library says "dog" where its sources will claim "sun", and the sounds m and aa each as
  // the other.
  write("made/said.say", "dog\nspeaker Quillby\n");
  write("told/said.say", "sun\nspeaker Quillby\n");
  write("made/hum.say", "phones: pau m pau\nspeaker Quillby\n");
  write("told/hum.say", "phones: pau aa pau\nspeaker Quillby\n");
  write("made/ah.say", "phones: pau aa pau\nspeaker Quillby\n");
  write("told/ah.say", "phones: pau m pau\nspeaker Quillby\n");
  int status = 0;
  const fs::path library = folder / "test.rsc";
  RunCommand(std::string(QB_RSC_TOOL) + " build " + library.string() + " " +
                 (folder / "made/manifest").string(),
             &status);
  ASSERT_EQ(status, 0);

  const fs::path result = folder / "test.hearing";
  const std::string printed =
      RunCommand(std::string(QB_HEAR_TOOL) + " " + QB_RSC_TOOL + " " + library.string() + " " +
                     (folder / "told").string() + " " + (folder / "table.txt").string() + " " +
                     result.string(),
                 &status);
  ASSERT_EQ(status, 0) << printed;
  const std::string text = readAll(result);
  EXPECT_NE(resultFor(text, 1).find("said: pig\theard: pig\tright"), std::string::npos) << text;
  EXPECT_NE(resultFor(text, 2).find("said: sun\theard: dog\tWRONG"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(resultFor(text, 3), std::regex("\t[3-6] of 6 words$"))) << text;
  // Sounds are heard among the library's sounds, spelt with the recogniser's phones.
  EXPECT_NE(resultFor(text, 4).find("said: phones: pau s pau\theard: s\tright"), std::string::npos)
      << text;
  EXPECT_NE(resultFor(text, 5).find("said: phones: pau aa pau\theard: m\tWRONG"), std::string::npos)
      << text;
  EXPECT_NE(text.find("sounds: 1 of 3 heard right (33.3 %)"), std::string::npos) << text;
  EXPECT_NE(text.find("words: 1 of 2 heard right (50.0 %)"), std::string::npos) << text;
  EXPECT_NE(printed.find("test: words: 1 of 2 heard right (50.0 %)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("test: lines: "), std::string::npos) << printed;
  EXPECT_NE(printed.find("test: sounds: 1 of 3"), std::string::npos) << printed;

  // A word the recogniser cannot pronounce is refused, not heard as something else.
  write("table.txt", "cat\ndog\nzzq\n");
  RunCommand(std::string(QB_HEAR_TOOL) + " " + QB_RSC_TOOL + " " + library.string() + " " +
                 (folder / "told").string() + " " + (folder / "table.txt").string() + " " +
                 result.string(),
             &status);
  EXPECT_EQ(status, 1);
  fs::remove_all(folder);
}

// A library's share heard right of one kind ("words" or "sounds") and how many were heard, from
// its built hearing result, which must describe the library as built now.
void shareOf(const std::string& name, const std::string& kind, double* share, int* count) {
  const fs::path library = fs::path(QB_BUILT_RSC) / (name + ".rsc");
  const std::string text = readAll(fs::path(QB_BUILT_RSC) / (name + ".hearing"));
  int status = 0;
  const std::string sum = RunCommand("cksum < " + library.string() + " | cut -d' ' -f1,2", &status);
  ASSERT_EQ(text.rfind("library " + sum, 0), 0u)
      << name << ": the result describes another library";
  std::smatch found;
  ASSERT_TRUE(std::regex_search(
      text, found, std::regex(kind + R"(: (\d+) of (\d+) heard right \(([0-9.]+) %\))")))
      << name << ": " << text;
  *count = std::stoi(found[2]);
  *share = std::stod(found[3]);
}

// The content build runs the check on every library with spoken lines; here its result for the
// word library is read. It must hear enough of it.
TEST(HearingCheck, WordLibraryKeepsItsShareOfTheWordTable) {
  double share = 0;
  int count = 0;
  ASSERT_NO_FATAL_FAILURE(shareOf("qb1dbs", "words", &share, &count));
  EXPECT_EQ(count, 214) << "every word of the table is heard once";
  EXPECT_GE(share, kWordTableShare - 5);
}

// The guide says the words and the letter sounds at least as clearly as the word library.
TEST(HearingCheck, GuideIsHeardAtLeastAsWellAsTheWordLibrary) {
  for (const auto& [kind, count] : {std::pair<std::string, int>{"words", 214}, {"sounds", 26}}) {
    double guide = 0, words = 0;
    int guideCount = 0, wordsCount = 0;
    ASSERT_NO_FATAL_FAILURE(shareOf("guide", kind, &guide, &guideCount));
    ASSERT_NO_FATAL_FAILURE(shareOf("qb1dbs", kind, &words, &wordsCount));
    EXPECT_EQ(guideCount, count) << kind;
    EXPECT_EQ(wordsCount, count) << kind;
    EXPECT_GE(guide, words) << kind;
  }
}

}  // namespace
