/*
 * Tests the voice table that gives each speaker a flite voice, a pitch in semitones and two paces,
 * the synthesiser that uses it, and the "speech" generator that finds the table beside or above a
 * .say file. The fixture gives each test its own folder named by process and test, since tables
 * are kept by path for the whole process. Table tests load good text and refuse bad lines;
 * synthesis tests compare sample counts and measured pitch. The last test builds a library from a
 * manifest, checks the table is counted among its inputs, and removes the table to see generation
 * fail.
 */
#include "content/voices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/generators.h"
#include "content/manifest.h"
#include "content/sound_generators.h"
#include "sound/wave_header.h"
#include "support/pitch_of.h"

namespace {

namespace fs = std::filesystem;

class VoicesTest : public testing::Test {
 protected:
  // A folder of the test's own: voice tables are kept by path for the whole process.
  void SetUp() override {
    // Process id and test name together keep any two tests or runs from reading the same table
    // path.
    folder =
        fs::temp_directory_path() / ("qb-voices-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "lines");
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    std::ofstream(path) << text;
    return path.string();
  }
  fs::path folder;
};

TEST_F(VoicesTest, TableGivesEachSpeakerOneVoice) {
  std::vector<content::Voice> voices;
  std::string error;
  // Comment lines, blank lines and trailing # comments are skipped, leaving two speakers; Mit's
  // last number becomes wordPace.
  ASSERT_TRUE(content::LoadVoiceTable(write("voices.txt",
                                            "# speaker voice pitch pace pace\n"
                                            "Quillby rms 0 1.1 1.4  # the host\n"
                                            "\n"
                                            "Mit awb 4.5 0.9 1.2\n"),
                                      &voices, &error))
      << error;
  ASSERT_EQ(voices.size(), 2u);
  const content::Voice* mit = content::FindVoice(voices, "Mit");
  ASSERT_NE(mit, nullptr);
  EXPECT_EQ(mit->flite, "awb");
  EXPECT_FLOAT_EQ(mit->pitch, 4.5f);
  EXPECT_FLOAT_EQ(mit->wordPace, 1.2f);
  EXPECT_EQ(content::FindVoice(voices, "Deridi"), nullptr);
}

TEST_F(VoicesTest, TableRefusesWhatCannotBeSpoken) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"Quillby rms 0 1.1\n", "expected: SPEAKER VOICE"},
      {"Quillby rms 0 1.1 1.4 loud\n", "expected: SPEAKER VOICE"},
      {"Quillby rms high 1.1 1.4\n", "expected: SPEAKER VOICE"},
      {"Quillby espeak 0 1.1 1.4\n", "unknown flite voice 'espeak'"},
      {"Quillby rms 13 1.1 1.4\n", "pitch -12 to 12 semitones"},
      {"Quillby rms 0 9 1.4\n", "paces 0.5 to 3"},
      {"Quillby rms 0 1.1 1.4\nQuillby awb 2 1.1 1.4\n", "has a voice already"},
  };
  for (const auto& c : cases) {
    std::vector<content::Voice> voices;
    std::string error;
    EXPECT_FALSE(content::LoadVoiceTable(write("voices.txt", c.line), &voices, &error)) << c.line;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << error;
  }
  std::vector<content::Voice> voices;
  std::string error;
  // A table file that does not exist is refused too.
  EXPECT_FALSE(content::LoadVoiceTable((folder / "none.txt").string(), &voices, &error));
}

TEST_F(VoicesTest, EveryFliteVoiceSpeaksAndPaceSlowsIt) {
  for (const std::string& name : content::FliteVoices()) {
    // Fields are speaker, flite voice, pitch and the two paces.
    const content::Voice voice{"Someone", name, 0, 1.0f, 1.0f};
    std::vector<float> quick, slow;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(content::Synthesise(voice, "moon", false, 1.0f, &quick, &rate, &error)) << error;
    EXPECT_GE(rate, 8000) << name;
    ASSERT_TRUE(content::Synthesise(voice, "moon", false, 1.6f, &slow, &rate, &error)) << error;
    // A stretch of 1.6 must give about 1.6 times as many samples, within 0.3.
    EXPECT_NEAR(static_cast<double>(slow.size()) / static_cast<double>(quick.size()), 1.6, 0.3)
        << name;
  }
}

TEST_F(VoicesTest, PitchOfTheTableIsHeard) {
  std::vector<float> own, higher;
  int rate = 0;
  std::string error;
  ASSERT_TRUE(content::Synthesise({"Quillby", "rms", 0, 1.0f, 1.0f}, "moon", false, 1.0f, &own,
                                  &rate, &error))
      << error;
  ASSERT_TRUE(content::Synthesise({"Mit", "rms", 7, 1.0f, 1.0f}, "moon", false, 1.0f, &higher,
                                  &rate, &error))
      << error;
  // Seven semitones up is a ratio of 2^(7/12), about 1.498, allowed within 0.1.
  EXPECT_NEAR(PitchOf(higher, rate) / PitchOf(own, rate), std::pow(2.0, 7 / 12.0), 0.1);
}

// A spoken line finds its voice table in its folder or above, and says a word alone more slowly
// than in a sentence.
TEST_F(VoicesTest, SpeechTakesItsSpeakersVoiceFromTheNearestTable) {
  // The table sits in the folder above lines/, where the .say files are; its paces are 1.0 and
  // 2.0.
  write("voices.txt", "Quillby rms 0 1.0 2.0\n");
  const std::string word = write("lines/word.say", "sun\nspeaker Quillby\n");
  const std::string quick = write("lines/quick.say", "sun\nspeaker Quillby\nstretch 1.0\n");
  std::vector<std::uint8_t> slowBytes, quickBytes;
  std::string error;
  ASSERT_TRUE(content::Generate("speech", word, &slowBytes, &error)) << error;
  ASSERT_TRUE(content::Generate("speech", quick, &quickBytes, &error)) << error;
  const OMWaveHeader slow = OMWaveParseHeader(slowBytes.data(), static_cast<long>(slowBytes.size()),
                                              static_cast<long>(slowBytes.size()));
  const OMWaveHeader fast =
      OMWaveParseHeader(quickBytes.data(), static_cast<long>(quickBytes.size()),
                        static_cast<long>(quickBytes.size()));
  EXPECT_EQ(slow.rate, 22050);
  // Integer halves: with a quick line of 10000 bytes the word alone must exceed 15000.
  EXPECT_GT(slow.length, fast.length * 3 / 2);

  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"sun\n", "names no speaker"},
      {"sun\nspeaker Deridi\n", "Deridi has no voice in"},
      {"sun\nspeaker Quillby\nstretch 7\n", "stretch wants a number"},
      {"phones: \nspeaker Quillby\n", "nothing to say"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(content::Generate("speech", write("lines/bad.say", c.source), &out, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.source << error;
  }
  // A library with spoken lines is rebuilt when the voice table changes.
  write("lines/manifest", "WAVE 1 speech word.say\n");
  content::Manifest manifest;
  ASSERT_TRUE(content::LoadManifest((folder / "lines/manifest").string(), &manifest, &error));
  rsc::Library library;
  ASSERT_TRUE(content::BuildLibrary(manifest, &library, &error)) << error;
  // The table's path comes last among the manifest's inputs.
  EXPECT_EQ(content::Inputs(manifest).back(), (folder / "voices.txt").string());

  // With the table gone, generating names the missing voices.txt.
  fs::remove(folder / "voices.txt");
  std::vector<std::uint8_t> out;
  EXPECT_FALSE(content::Generate("speech", word, &out, &error));
  EXPECT_NE(error.find("no voices.txt"), std::string::npos) << error;
}

}  // namespace
