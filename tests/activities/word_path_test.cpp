/*
 * Tests ParseWordPath, which reads the "WORD frame x y" lines of a screen-info text into points,
 * and WordFollower, which turns the frames reached into x and y steps. The parse helper hands over
 * the text's bytes and length, and frames prints each point as frame:x,y to make comparison easy.
 */
#include "activities/train/word_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<WordPoint> parse(const std::string& text) {
  return ParseWordPath(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string frames(const std::vector<WordPoint>& path) {
  std::string out;
  for (const WordPoint& p : path)
    out += std::to_string(p.frame) + ":" + std::to_string(p.x) + "," + std::to_string(p.y) + " ";
  return out;
}

TEST(WordPathTest, ReadsTheWordLinesOfAScreenInfoAndLeavesOutWhatIsDamaged) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {"HOT_ANIM 0 0 70 0 N 4537\r\nUSER_SECTION\r\nWORD 14 288 138\r\nWORD 15 288 130\r\n",
       "14:288,138 15:288,130 "},
      {"WORD 1 2 3", "1:2,3 "},                          // no line end
      {"WORD 1 2 3\nWORD 2 -4 -5\n", "1:2,3 2:-4,-5 "},  // places off the screen are places
      {"WORD 1 2\nWORD 2 x 3\nWORD\nWORD 3 4 5\n", "3:4,5 "},
      {"WORD 5 1 1\nWORD 5 2 2\nWORD 4 3 3\nWORD 6 4 4\n", "5:1,1 6:4,4 "},  // frames only grow
      {"WORD -1 1 1\nWORD 0 9 9999999999\nWORD 2 1 1\n", "2:1,1 "},
      {"WORDS 1 2 3\n WORD 1 2 3\nword 1 2 3\n", ""},
      {"", ""},
  };
  // Lines that are short or not numeric are dropped, as are frames that do not exceed the last
  // kept frame (5, 5, 4 keeps one 5), negative frames, and values too large for an int. "WORD"
  // must start the line in capitals.
  for (const auto& c : cases) EXPECT_EQ(frames(parse(c.text)), c.path) << c.text;
  // A resource padded with zeros ends at its first one.
  EXPECT_EQ(frames(parse(std::string("WORD 1 2 3\0WORD 2 3 4\n", 22))), "1:2,3 ");
  // A null buffer gives an empty path even with a nonzero length.
  EXPECT_TRUE(ParseWordPath(nullptr, 100).empty());
}

TEST(WordPathTest, KeepsAtMostItsLimitOfPoints) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "WORD " + std::to_string(i) + " 1 1\n";
  // 1000 well-formed lines still yield only kMaxWordPoints points.
  EXPECT_EQ(parse(text).size(), kMaxWordPoints);
}

TEST(WordPathTest, AFollowerAddsUpTheStepsOfEveryFrameReached) {
  WordFollower follower({{14, 100, 100}, {15, 100, 90}, {16, 110, 80}, {20, 130, 200}});
  int dx = 0, dy = 0;
  follower.follow(14, &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  // Reaching frame 16 passes 15 and 16 from 14, so the steps sum to (110 - 100, 80 - 100) = (10,
  // -20).
  follower.follow(16, &dx, &dy);  // a slow turn: two frames at once
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, -20);
  // Asking again for a frame already reached gives a zero step.
  follower.follow(16, &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_FALSE(follower.done());
  // Frame 40 passes the last point, frame 20, giving (130 - 110, 200 - 80) = (20, 120), after
  // which the follower is done.
  follower.follow(40, &dx, &dy);
  EXPECT_EQ(dx, 20);
  EXPECT_EQ(dy, 120);
  EXPECT_TRUE(follower.done());
}

}  // namespace
