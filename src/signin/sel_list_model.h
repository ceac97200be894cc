#pragma once

#include <string>
#include <vector>

// What the player list knows, without its drawing: the entries in strcmp order, the highlighted
// and first visible entries, and the name being typed with its type-ahead rules. A typed name is
// matched against the entries as it grows; when it matches none it becomes a new entry at its
// place in the order, which then follows the typing.
class SelListModel {
 public:
  static constexpr int kMaxEntries = 99;
  static constexpr int kMaxTyped = 16;
  // Browsing; the typed text begins an entry; a new entry typed in its place; a new entry started
  // on purpose at the top.
  enum Mode { kBrowsing = 0, kMatching = 1, kNewTyped = 2, kNewStarted = 3 };

  // Each returns false when the list was full and the action refused (the widget says "listFull").
  bool addChar(char c);
  bool startNewEntry();
  bool addListEntry(const std::string& name);
  void deleteChar();
  // Removes the highlighted entry; true when it was a listed one (not one being typed), whose name
  // is then in deletedName.
  bool deleteEntry(std::string* deletedName);
  void moveHighlight(int by);
  // By lines (positive: down); whole pages are visibleLines lines.
  void scroll(int lines);
  // Highlights the first entry beginning with prefix; false when none does.
  bool highlightEntry(const std::string& prefix);
  // A click on a visible row; false when the row holds no entry.
  bool clickRow(int row);
  void setVisibleLines(int lines);

  int mode() const { return mode_; }
  bool entryIsValid() const { return entryIsValid_; }
  int current() const { return current_; }
  int top() const { return top_; }
  int count() const { return static_cast<int>(entries_.size()); }
  int visibleLines() const { return visibleLines_; }
  const std::string& typed() const { return typed_; }
  const std::vector<std::string>& entries() const { return entries_; }
  // The highlighted entry when the entry is valid, else empty.
  std::string currentEntry() const;

  bool canAddChar() const { return typed_.size() < kMaxTyped - 1; }
  bool canDeleteChar() const { return mode_ == kNewStarted || !typed_.empty(); }
  bool canScrollDown() const { return mode_ == kBrowsing && top_ < count() - visibleLines_; }
  bool canScrollUp() const { return mode_ == kBrowsing && top_ > 0; }
  bool entryIsNew() const { return mode_ == kNewTyped || mode_ == kNewStarted; }
  bool isFull() const { return count() >= kMaxEntries; }

 private:
  int firstNotLessThanTyped() const;
  int firstBeginningWith(const std::string& prefix) const;
  bool equalsAnother(int index) const;
  void centreIfHidden();
  void centre();
  void clampTop();

  std::vector<std::string> entries_;
  std::string typed_;
  int mode_ = kBrowsing;
  bool entryIsValid_ = false;
  int current_ = 0;
  int top_ = 0;
  int visibleLines_ = 3;
};
