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
      "WAVE 4 speech letter.say\n";
  for (const char* kind : {"made", "told"}) {
    write(fs::path(kind) / "manifest", manifest);
    write(fs::path(kind) / "pig.say", "pig\nspeaker Quillby\n");
    write(fs::path(kind) / "line.say", "Put the pig in the pen.\nspeaker Quillby\n");
    write(fs::path(kind) / "letter.say", "phones: pau s pau\nspeaker Quillby\n");
  }
  // The library says "dog" where its sources will claim "sun".
  write("made/said.say", "dog\nspeaker Quillby\n");
  write("told/said.say", "sun\nspeaker Quillby\n");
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
  EXPECT_NE(resultFor(text, 4).find("\tsound\t"), std::string::npos) << text;
  EXPECT_NE(text.find("words: 1 of 2 heard right (50.0 %)"), std::string::npos) << text;
  EXPECT_NE(printed.find("test: words: 1 of 2 heard right (50.0 %)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("test: lines: "), std::string::npos) << printed;

  // A word the recogniser cannot pronounce is refused, not heard as something else.
  write("table.txt", "cat\ndog\nzzq\n");
  RunCommand(std::string(QB_HEAR_TOOL) + " " + QB_RSC_TOOL + " " + library.string() + " " +
                 (folder / "told").string() + " " + (folder / "table.txt").string() + " " +
                 result.string(),
             &status);
  EXPECT_EQ(status, 1);
  fs::remove_all(folder);
}

// The content build runs the check on every library with spoken lines; here its result for the
// word library is read. It must describe the library as built now, and hear enough of it.
TEST(HearingCheck, WordLibraryKeepsItsShareOfTheWordTable) {
  const fs::path library = fs::path(QB_BUILT_RSC) / "qb1dbs.rsc";
  const std::string text = readAll(fs::path(QB_BUILT_RSC) / "qb1dbs.hearing");
  int status = 0;
  const std::string sum = RunCommand("cksum < " + library.string() + " | cut -d' ' -f1,2", &status);
  ASSERT_EQ(text.rfind("library " + sum, 0), 0u) << "the result describes another library";

  std::smatch found;
  ASSERT_TRUE(std::regex_search(text, found,
                                std::regex(R"(words: (\d+) of (\d+) heard right \(([0-9.]+) %\))")))
      << text;
  EXPECT_EQ(found[2], "214") << "every word of the table is heard once";
  EXPECT_GE(std::stod(found[3]), kWordTableShare - 5);
}

}  // namespace
