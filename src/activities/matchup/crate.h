#pragma once

// The card in one of MatchUp's ten crates, and what makes two cards a pair. One class per pairing
// rule, chosen by level: the same picture, a picture and its word, the same word, or a picture and
// the first, last or middle letter of its word. Drawing the cards belongs to the MatchUp screen.

#include <memory>

#include "engine/word_items.h"

constexpr int kMatchUpCrates = 10;
constexpr int kCardBackground = 1718;  // a text card's blank card
constexpr int kCrateAnimation = 1631;  // the closed crate, which opens when played
constexpr int kLidAnimation = 1632;    // the crate closing

class Crate {
 public:
  enum State { kOpen = 0, kClosed = 1 };
  enum Kind { kPicture = 1, kTextCard = 2 };
  enum SoundKind { kLetterSound = 0, kWordSound = 1 };

  virtual ~Crate() = default;
  // Deals one pair: the item (the next chosen one when id is 0) goes to this crate and its partner.
  virtual void createObjectPair(int id, Crate& partner) = 0;
  // Whether this card and the other make a pair.
  virtual bool CheckMatch(const Crate& other) const = 0;

  int cardBackground = kCardBackground;
  int crate = kCrateAnimation;
  int lid = kLidAnimation;
  int state = kClosed;   // closed crates can be picked
  bool matched = false;  // found with its pair: out of play until the next deal
  int kind = kPicture;
  int soundKind = kWordSound;
  int sound = 0;
  const VopItem* item = nullptr;
  int shownAnimation = 0;  // set when the card is loaded
  int letterOrPicture = 0;
  int cardAnimation = 0;
  char text[4] = {0, 0, 0, 0};

  // The card an item gives: its picture, a text card of its word, or a text card with only the
  // letter at `position` (0 to 2), which it says.
  void showPicture(const VopItem* of);
  void showWord(const VopItem* of);
  void showLetter(const VopItem* of, int position);
};

// The pairing class of a level (levels 5 and above ask for the middle letter).
std::unique_ptr<Crate> MakeCrate(int level);

// Deals five pairs into the ten crates in a random order: crates list[2k] and list[2k + 1] of a
// random list become a pair. `last` (may be null) receives the crates of the last pair dealt.
void DealCrates(Crate* const crates[kMatchUpCrates], int last[2]);

// Crates left open that were not found as a pair close again (a failed pair), so they can be
// picked on the next turn; found pairs stay open, out of play. Being found is remembered rather
// than worked out again from the open cards: with letter cards, a failed pick may match a card
// of a pair already found, and would stay open with its own partner left alone in the game.
void CloseUnmatchedCrates(Crate* const crates[kMatchUpCrates]);
