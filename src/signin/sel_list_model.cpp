/*
 * Implements the player list's type-ahead rules. addChar grows typed_ and moves the list between
 * modes: it highlights a matching entry, inserts a new entry at its place in the order, or edits
 * the entry being typed. deleteChar undoes those steps, and startNewEntry turns typing into a
 * deliberate new entry. Every change to the highlight or the list ends by placing top_ with
 * clampTop, centre or centreIfHidden, so that top_ stays between 0 and count - visibleLines_.
 */
#include "signin/sel_list_model.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// compare yields 0 only when the entry's first prefix.size() bytes equal prefix. An entry shorter
// than prefix never matches, and an empty prefix matches every entry.
bool beginsWith(const std::string& entry, const std::string& prefix) {
  return entry.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// An empty list or an out-of-range highlight gives an empty name.
std::string SelListModel::currentEntry() const {
  if (!entryIsValid_ || current_ < 0 || current_ >= count()) return {};
  return entries_[static_cast<std::size_t>(current_)];
}

// Finds the insertion point by linear scan, comparing only typed_.size() bytes. With entries Ann,
// Bob, Cy, typing "Bo" gives 1 and typing "Z" gives 3, the end.
int SelListModel::firstNotLessThanTyped() const {
  int i = 0;
  while (i < count() && std::strncmp(entries_[static_cast<std::size_t>(i)].c_str(), typed_.c_str(),
                                     typed_.size()) < 0)
    ++i;
  return i;
}

int SelListModel::firstBeginningWith(const std::string& prefix) const {
  for (int i = 0; i < count(); ++i)
    if (beginsWith(entries_[static_cast<std::size_t>(i)], prefix)) return i;
  return -1;
}

bool SelListModel::equalsAnother(int index) const {
  for (int i = 0; i < count(); ++i)
    if (i != index &&
        entries_[static_cast<std::size_t>(i)] == entries_[static_cast<std::size_t>(index)])
      return true;
  return false;
}

// Keeps top_ between 0 and count - visibleLines_. With 10 entries and 3 lines the range is 0..7;
// with fewer entries than lines it is only 0.
void SelListModel::clampTop() {
  top_ = std::clamp(top_, 0, std::max(0, count() - visibleLines_));
}

// With current_ 5 and 3 lines, top_ becomes 4, so the highlight sits on the middle row.
void SelListModel::centre() {
  top_ = current_ - visibleLines_ / 2;
  clampTop();
}

void SelListModel::centreIfHidden() {
  if (current_ < top_ || current_ >= top_ + visibleLines_) centre();
}

bool SelListModel::addChar(char c) {
  // At the length limit the character is dropped but true is returned, so the full-list refusal is
  // not reported.
  if (typed_.size() >= kMaxTyped) return true;
  const bool startsWord = typed_.empty() || typed_.back() == ' ';
  // A leading or doubled space is dropped. Each word's first letter is upper-cased and the rest
  // lower-cased, so typing "aNN bOB" gives "Ann Bob".
  if (c == ' ' && startsWord) return true;
  const auto u = static_cast<unsigned char>(c);
  typed_ += static_cast<char>(startsWord ? std::toupper(u) : std::tolower(u));
  switch (mode_) {
    case kBrowsing:
    case kMatching: {
      const int at = firstNotLessThanTyped();
      if (at < count() && beginsWith(entries_[static_cast<std::size_t>(at)], typed_)) {
        mode_ = kMatching;
        current_ = at;
      } else if (!isFull()) {
        mode_ = kNewTyped;
        entries_.insert(entries_.begin() + at, typed_);
        current_ = at;
      } else {
        // The list is full: the character is undone, and false reports the refusal.
        typed_.pop_back();
        return false;
      }
      centreIfHidden();
      entryIsValid_ = true;
      break;
    }
    case kNewTyped:
      // The entry being typed takes the longer text in place; its position in the order is not
      // rechecked.
      entries_[static_cast<std::size_t>(current_)] = typed_;
      break;
    case kNewStarted:
      entries_[static_cast<std::size_t>(current_)] = typed_;
      // A deliberately started entry is valid only while no other entry has the same name.
      entryIsValid_ = !equalsAnother(current_);
      break;
  }
  return true;
}

void SelListModel::deleteChar() {
  if (!typed_.empty()) typed_.pop_back();
  switch (mode_) {
    case kMatching: {
      // The highlight moves to the first entry that still begins with the shorter text, or to 0
      // when none does.
      const int at = firstBeginningWith(typed_);
      current_ = std::max(0, at);
      centre();
      entryIsValid_ = count() > 0;
      break;
    }
    case kNewTyped: {
      const auto newEntry = entries_.begin() + current_;
      // Deleting the last typed character removes the new entry and goes back to browsing from the
      // top.
      if (typed_.empty()) {
        entries_.erase(newEntry);
        mode_ = kBrowsing;
        current_ = top_ = 0;
        entryIsValid_ = count() > 0;
        break;
      }
      // The new entry is taken out first so the search sees only existing entries. When none
      // matches, the entry goes back at the same index.
      entries_.erase(newEntry);
      const int match = firstBeginningWith(typed_);
      if (match >= 0) {
        mode_ = kMatching;
        current_ = match;
        centre();
        entryIsValid_ = true;
      } else {
        entries_.insert(entries_.begin() + current_, typed_);
        entryIsValid_ = true;
      }
      break;
    }
    case kNewStarted:
      // Emptying a started entry removes it and keeps the highlight within the shortened list.
      if (typed_.empty()) {
        entries_.erase(entries_.begin() + current_);
        mode_ = kBrowsing;
        if (current_ >= count()) current_ = std::max(0, count() - 1);
        clampTop();
        entryIsValid_ = count() > 0;
      } else {
        entries_[static_cast<std::size_t>(current_)] = typed_;
        entryIsValid_ = !equalsAnother(current_);
      }
      break;
    default:
      break;
  }
}

bool SelListModel::startNewEntry() {
  switch (mode_) {
    case kBrowsing:
      if (isFull()) return false;
      entries_.insert(entries_.begin(), std::string());
      current_ = top_ = 0;
      entryIsValid_ = false;
      mode_ = kNewStarted;
      break;
    case kMatching: {
      if (isFull()) return false;
      // Typing "Ann" while matching "Ann" inserts a duplicate, which stays invalid until changed;
      // typing "Ann" while matching "Anna" is valid at once.
      const bool same = entries_[static_cast<std::size_t>(current_)] == typed_;
      entries_.insert(entries_.begin() + current_, typed_);
      entryIsValid_ = !same;
      mode_ = kNewStarted;
      break;
    }
    case kNewTyped:
      // Only the mode changes, so that from here on addChar checks the entry against duplicates.
      mode_ = kNewStarted;
      break;
    default:
      break;
  }
  return true;
}

bool SelListModel::addListEntry(const std::string& name) {
  if (isFull()) return false;
  // Names are cut to kMaxTyped characters and inserted before the first entry not less than them,
  // so an equal name goes before the existing one.
  const std::string slot = name.substr(0, kMaxTyped);
  const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const std::string& e) {
    return std::strcmp(e.c_str(), slot.c_str()) >= 0;
  });
  entries_.insert(at, slot);
  if (mode_ == kBrowsing) entryIsValid_ = true;
  return true;
}

bool SelListModel::deleteEntry(std::string* deletedName) {
  if (count() == 0) return false;
  // An entry being typed is removed without reporting its name, and false is returned.
  const bool listed = mode_ == kBrowsing || mode_ == kMatching;
  if (listed && deletedName) *deletedName = entries_[static_cast<std::size_t>(current_)];
  entries_.erase(entries_.begin() + current_);
  mode_ = kBrowsing;
  if (current_ >= count()) current_ = std::max(0, count() - 1);
  clampTop();
  centreIfHidden();
  typed_.clear();
  entryIsValid_ = count() > 0;
  return listed;
}

void SelListModel::moveHighlight(int by) {
  // Only browsing or matching lets the highlight move; moving ends matching and clears the typed
  // text.
  if (mode_ != kBrowsing && mode_ != kMatching) return;
  if (count() > 0) current_ = std::clamp(current_ + by, 0, count() - 1);
  centreIfHidden();
  mode_ = kBrowsing;
  typed_.clear();
  entryIsValid_ = count() > 0;
}

void SelListModel::scroll(int lines) {
  if (mode_ != kBrowsing) return;
  top_ += lines;
  clampTop();
  // Keeps the highlight on a visible row. With 3 lines, scrolling top_ from 0 to 3 with current_ 1
  // moves current_ to 3; the next line then caps it at the last entry.
  current_ = std::clamp(current_, top_, std::max(top_, top_ + visibleLines_ - 1));
  current_ = std::min(current_, std::max(0, count() - 1));
}

bool SelListModel::highlightEntry(const std::string& prefix) {
  if (mode_ != kBrowsing) return false;
  const int at = firstBeginningWith(prefix);
  // With no match the highlight still goes to 0 while false is returned.
  current_ = std::max(0, at);
  if (at < 0) return false;
  centre();
  return true;
}

bool SelListModel::clickRow(int row) {
  if (mode_ != kBrowsing && mode_ != kMatching) return false;
  if (row < 0 || row >= visibleLines_ || top_ + row >= count()) return false;
  current_ = top_ + row;
  mode_ = kBrowsing;
  typed_.clear();
  entryIsValid_ = true;
  return true;
}

void SelListModel::setVisibleLines(int lines) {
  // Zero or negative line counts are ignored, so visibleLines_ stays at least 1.
  if (lines < 1) return;
  visibleLines_ = lines;
  clampTop();
}
