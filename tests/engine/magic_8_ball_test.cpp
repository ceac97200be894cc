/*
 * Tests a number drawer over 1 to n: each run of n shakes must yield every number once, two shakes
 * in a row never match (even across cycles), marked numbers are skipped, Nudge wraps past n, and
 * out-of-range marks raise an alert box and change nothing.
 */
#include "engine/magic_8_ball.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/headless.h"

namespace {

TEST(Magic8Ball, EveryCycleGivesEachNumberOnceAndNeverTheSameTwiceInARow) {
  for (const int n : {1, 2, 6, 7}) {
    // Seeding with n makes each size's sequence repeatable, so a failure can be replayed.
    std::srand(static_cast<unsigned>(n));
    Magic8Ball ball(n);
    // Zero lies outside 1..n, so the first shake never trips the check; keeping previous across
    // cycles tests the seam between cycles.
    int previous = 0;
    for (int cycle = 0; cycle < 50; ++cycle) {
      std::set<int> seen;
      for (int i = 0; i < n; ++i) {
        const int k = ball.Shake();
        ASSERT_GE(k, 1);
        ASSERT_LE(k, n);
        if (n > 1) {
          ASSERT_NE(k, previous) << "n " << n << " cycle " << cycle;
        }
        seen.insert(k);
        previous = k;
      }
      ASSERT_EQ(seen.size(), static_cast<std::size_t>(n)) << "n " << n << " cycle " << cycle;
    }
  }
}

TEST(Magic8Ball, MarkedNumbersAreSkippedAndNudgeWraps) {
  Magic8Ball ball(5);
  for (const int k : {1, 2, 4, 5}) ball.Mark(k);
  ball.Mark(4);  // twice changes nothing
  EXPECT_EQ(ball.unmarked(), 1);
  // With 1, 2, 4 and 5 marked, 3 is the only number left.
  EXPECT_EQ(ball.Shake(), 3);
  EXPECT_EQ(ball.unmarked(), 0);
  ball.UnMark(5);
  EXPECT_EQ(ball.unmarked(), 1);
  int k = 5;
  // From 5, the largest of five, Nudge wraps to 1.
  ball.Nudge(&k);
  EXPECT_EQ(k, 1);
  ball.MarkAll();
  EXPECT_EQ(ball.unmarked(), 0);
  const int next = ball.Shake();  // all used: a new cycle begins
  EXPECT_NE(next, 3);
  EXPECT_EQ(ball.unmarked(), 4);
}

class Magic8BallBounds : public HeadlessTest {};

TEST_F(Magic8BallBounds, MarksOutOfBoundsWarnAndChangeNothing) {
  Magic8Ball ball(3);
  ball.Mark(0);
  ball.UnMark(4);
  // The most negative int must be rejected too, giving the third alert.
  ball.Mark(-2147483647 - 1);
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Magic8Ball::Mark -- parameter out of bounds!");
  EXPECT_EQ(boxes[0].caption, "Alert");
  EXPECT_EQ(boxes[1].text, "Magic8Ball::UnMark -- parameter out of bounds!");
  EXPECT_EQ(ball.unmarked(), 3);
}

}  // namespace
