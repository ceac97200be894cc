/*
 * Builds MatchUp's cards and deals them. MakeCrate picks one Crate subclass per pairing rule from
 * the level, and DealCrates shuffles the crate order so that each crate in an even place deals an
 * item to itself and to the crate after it. showPicture fills every card field from an item.
 * showWord and showLetter call it first and then overwrite only the fields that differ, so each
 * layer relies on the one beneath it. CloseUnmatchedCrates depends on the matched flag that the
 * game sets when a pair is found.
 */
#include "activities/matchup/crate.h"

#include <cstring>

namespace {

// A letter's sound id is this base plus the letter's character code, so 'b' (98) gives 8944.
constexpr int kFirstLetterSound = 8846;  // plus the letter's character code

const VopItem* ItemFor(int id) {
  // An id of 0 takes the next chosen item from GetVopItem; any other id is looked up directly.
  return id == 0 ? GetVopItem() : GetVopItemById(id);
}

// Both cards show the same picture.
class PtPCrate : public Crate {
 public:
  void createObjectPair(int id, Crate& partner) override {
    const VopItem* of = ItemFor(id);
    showPicture(of);
    partner.showPicture(of);
  }
  bool CheckMatch(const Crate& other) const override {
    // Only the first three characters are compared, so a picture card and a word card never share
    // a class here; each class pairs cards of its own rule.
    return std::strncmp(item->word, other.item->word, 3) == 0;
  }
};

// A picture and a text card of its word.
class PtWCrate : public Crate {
 public:
  void createObjectPair(int id, Crate& partner) override {
    const VopItem* of = ItemFor(id);
    showPicture(of);
    partner.showWord(of);
  }
  bool CheckMatch(const Crate& other) const override {
    return std::strncmp(item->word, other.item->word, 3) == 0;
  }
};

// Two text cards of the same word.
class WtWCrate : public Crate {
 public:
  void createObjectPair(int id, Crate& partner) override {
    const VopItem* of = ItemFor(id);
    showWord(of);
    partner.showWord(of);
  }
  bool CheckMatch(const Crate& other) const override {
    return std::strncmp(item->word, other.item->word, 3) == 0;
  }
};

// A picture and a card with one letter of its word: any picture whose word has that letter there
// pairs with the card, whichever word the card was made for.
template <int kPosition>
class LetterCrate : public Crate {
 public:
  void createObjectPair(int id, Crate& partner) override {
    const VopItem* of = ItemFor(id);
    showPicture(of);
    partner.showLetter(of, kPosition);
  }
  bool CheckMatch(const Crate& other) const override {
    // Different kinds are required, so two picture cards never pair even if they share the letter;
    // at position 0, a picture of "bat" pairs with a "b__" card dealt for "bus".
    return kind != other.kind && item->word[kPosition] == other.item->word[kPosition];
  }
};
using PtFCrate = LetterCrate<0>;
using PtTCrate = LetterCrate<2>;
using PtSCrate = LetterCrate<1>;

}  // namespace

void Crate::showPicture(const VopItem* of) {
  item = of;
  state = kClosed;
  matched = false;
  kind = kPicture;
  soundKind = kWordSound;
  // Every field is reset here, so a crate reused by a new deal keeps nothing from its previous
  // card.
  sound = of->sound;
  shownAnimation = 0;
  letterOrPicture = of->id;
  cardAnimation = of->id;
  std::memcpy(text, of->word, 4);
}

void Crate::showWord(const VopItem* of) {
  showPicture(of);
  // A text card keeps the picture card's sound and text and swaps only its kind and the blank card
  // behind it.
  kind = kTextCard;
  cardAnimation = kCardBackground;
}

void Crate::showLetter(const VopItem* of, int position) {
  showWord(of);
  soundKind = kLetterSound;
  // The word sound set by showPicture is replaced by the letter's own sound.
  sound = kFirstLetterSound + of->word[position];
  letterOrPicture = GetLetterResId(of->word[position]);
  // "___" and its terminator fill text before the one letter is put back, so position 2 of "cat"
  // gives "__t".
  std::memcpy(text, "___", 4);
  text[position] = of->word[position];
}

std::unique_ptr<Crate> MakeCrate(int level) {
  switch (level) {
    case 0:
      return std::make_unique<PtPCrate>();
    case 1:
      return std::make_unique<PtWCrate>();
    case 2:
      return std::make_unique<WtWCrate>();
    case 3:
      return std::make_unique<PtFCrate>();
    case 4:
      return std::make_unique<PtTCrate>();
    // Levels 5 and above and any negative level fall here.
    default:
      return std::make_unique<PtSCrate>();
  }
}

void DealCrates(Crate* const crates[kMatchUpCrates], int last[2]) {
  int order[kMatchUpCrates];
  MakeRandomList(kMatchUpCrates, order);
  // Five pairs for ten crates: order[0] with order[1], order[2] with order[3], and so on, each
  // drawing the next item.
  for (int k = 0; k < kMatchUpCrates / 2; ++k) {
    crates[order[2 * k]]->createObjectPair(0, *crates[order[2 * k + 1]]);
  }
  if (last) {
    // The last pair dealt is order[8] and order[9].
    last[0] = order[kMatchUpCrates - 2];
    last[1] = order[kMatchUpCrates - 1];
  }
}

void CloseUnmatchedCrates(Crate* const crates[kMatchUpCrates]) {
  for (int i = 0; i < kMatchUpCrates; ++i) {
    // Matched crates stay open, and closed crates are left as they are.
    if (crates[i]->state == Crate::kOpen && !crates[i]->matched) crates[i]->state = Crate::kClosed;
  }
}
