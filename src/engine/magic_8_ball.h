#pragma once

#include <vector>

// A random chooser of 1..n that does not repeat itself: each cycle gives every number once, and a
// number never comes twice in a row, also across cycles.
class Magic8Ball {
 public:
  explicit Magic8Ball(int n);

  int Shake();
  void Mark(int k);
  void UnMark(int k);
  void MarkAll();
  void UnMarkAll();
  // k + 1, after n comes 1.
  void Nudge(int* k) const;

  int count() const { return n_; }
  int unmarked() const { return unmarked_; }
  int last() const { return last_; }

 private:
  std::vector<int> marks_;  // marks_[k - 1] for number k
  int n_;
  int last_ = 0;
  int unmarked_ = 0;
};

// The program-wide balls: the Sorter's little (6) and big (7) rewards and its idle scenes (7).
extern Magic8Ball* gLilRewardBall;
extern Magic8Ball* gBigRewardBall;
extern Magic8Ball* gIdleBall;
void CreateGameBalls();
void DeleteGameBalls();
