#include "engine/screen_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<ScreenInfoLine> parse(const std::string& text) {
  return ParseScreenInfo(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(ScreenInfo, ReadsEveryKindOfLineWithEitherLineEnd) {
  const std::string text =
      "This screen shows the sorter.\r\n"
      "PALETTE 22000\r"
      "BACKGROUND 22010\r\n"
      "HOT_ANIM 120 40 3 0 N 551\r\n"
      "ANINFO 551 S 7001 4\n"
      "HOT_SPOT 10 20 110 220 5 0 N 101\r\n"
      "USER_SECTION\r\n"
      "PALETTE 1\r\n";
  const auto lines = parse(text);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].kind, ScreenInfoLine::kPalette);
  EXPECT_EQ(lines[0].numbers[0], 22000);
  EXPECT_EQ(lines[1].kind, ScreenInfoLine::kBackground);
  EXPECT_EQ(lines[1].numbers[0], 22010);
  EXPECT_EQ(lines[2].kind, ScreenInfoLine::kHotAnim);
  EXPECT_EQ(lines[2].numbers[0], 120);
  EXPECT_EQ(lines[2].numbers[2], 3);
  EXPECT_EQ(lines[2].letter, 'N');
  EXPECT_EQ(lines[2].numbers[4], 551);
  EXPECT_EQ(lines[3].kind, ScreenInfoLine::kAnimInfo);
  EXPECT_EQ(lines[3].letter, 'S');
  EXPECT_EQ(lines[3].numbers[1], 7001);
  EXPECT_EQ(lines[3].numbers[2], 4);
  EXPECT_EQ(lines[4].kind, ScreenInfoLine::kHotSpot);
  EXPECT_EQ(lines[4].numbers[3], 220);
  EXPECT_EQ(lines[4].numbers[6], 101);
}

TEST(ScreenInfo, LinesThatCannotBeReadAreSkipped) {
  struct Case {
    const char* text;
    std::size_t lines;
  };
  const Case cases[] = {
      {"HOT_ANIMS 1 2 3 4 x 5\r", 1},      // only the keyword's length is compared
      {"HOT_ANIM 1 2 3 x 5\r", 0},         // a letter where a number belongs
      {"HOT_ANIM 1 2 3 4 x\r", 0},         // the last number is missing
      {"PALETTE\r", 0},                    // no number at all
      {"PALETTE 12abc\r", 0},              // a malformed number
      {"PALETTE 99999999999\r", 0},        // out of range
      {"PALETTE 7", 1},                    // the last line needs no line end
      {"palette 7\r", 0},                  // keywords are upper case
      {" PALETTE 7\r", 0},                 // and stand at the very start
      {"ANINFO 551 S 1\rPALETTE 3\r", 1},  // a short line does not eat the next one
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.text).size(), c.lines) << c.text;
}

}  // namespace
