/*
 * Draws numbers 1..n without repeats: each ball keeps one mark per number and a count of the
 * unmarked ones, which Mark, UnMark and the two all-variants keep in step. Shake refills an
 * exhausted ball, rolls until the roll differs from the last draw, then walks forward to the next
 * unmarked number, wrapping past n. Three program-wide balls are made and freed together.
 */
#include "engine/magic_8_ball.h"

#include <cstdlib>
#include <new>

#include "app/diagnostics.h"

Magic8Ball* gLilRewardBall = nullptr;
Magic8Ball* gBigRewardBall = nullptr;
Magic8Ball* gIdleBall = nullptr;

Magic8Ball::Magic8Ball(int n) : n_(n < 0 ? 0 : n) {
  try {
    marks_.assign(static_cast<std::size_t>(n_), 0);
  } catch (const std::bad_alloc&) {
    Fail("Not enough memory to create Magic8Ball.");
  }
  UnMarkAll();
}

int Magic8Ball::Shake() {
  // An empty ball has nothing to give.
  if (n_ <= 0) return 0;
  if (unmarked_ <= 0) UnMarkAll();
  int k = 1;
  if (n_ > 1) {
    do {
      k = std::rand() % n_ + 1;
    } while (k == last_);
  }
  while (marks_[static_cast<std::size_t>(k - 1)]) Nudge(&k);
  marks_[static_cast<std::size_t>(k - 1)] = 1;
  --unmarked_;
  last_ = k;
  return k;
}

void Magic8Ball::Mark(int k) {
  if (k < 1 || k > n_) {
    Warn("Magic8Ball::Mark -- parameter out of bounds!");
    return;
  }
  if (!marks_[static_cast<std::size_t>(k - 1)]) --unmarked_;
  marks_[static_cast<std::size_t>(k - 1)] = 1;
}

void Magic8Ball::UnMark(int k) {
  if (k < 1 || k > n_) {
    Warn("Magic8Ball::UnMark -- parameter out of bounds!");
    return;
  }
  if (marks_[static_cast<std::size_t>(k - 1)]) ++unmarked_;
  marks_[static_cast<std::size_t>(k - 1)] = 0;
}

void Magic8Ball::MarkAll() {
  for (int& m : marks_) m = 1;
  unmarked_ = 0;
}

void Magic8Ball::UnMarkAll() {
  for (int& m : marks_) m = 0;
  unmarked_ = n_;
}

void Magic8Ball::Nudge(int* k) const {
  *k = *k >= n_ ? 1 : *k + 1;
}

void CreateGameBalls() {
  gLilRewardBall = new Magic8Ball(6);
  gBigRewardBall = new Magic8Ball(7);
  gIdleBall = new Magic8Ball(7);
}

void DeleteGameBalls() {
  delete gLilRewardBall;
  delete gBigRewardBall;
  delete gIdleBall;
  gLilRewardBall = gBigRewardBall = gIdleBall = nullptr;
}
