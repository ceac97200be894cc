#pragma once

#include "trinket/trinket.h"

// An invisible hot spot: a trinket that draws nothing and stands for a number, read by whoever
// receives its clicks through the trinket's value pointer.
class ClearBtn : public OMTrinket {
 public:
  ClearBtn(const OMRect& area, int value, int z, int tag);
  OMScriptableObject* copy() const override;
  void trDraw() override {}
  void trOffset(int& dx, int& dy) override;
  int value() const { return value_; }
  int tag() const { return tag_; }

 private:
  int tag_;
  int value_;
};

// The hot spots of a screen, read from its screen info or added one by one.
class ClearButtons {
 public:
  static constexpr int kMaxButtons = 100;

  ClearButtons() = default;
  ~ClearButtons();
  ClearButtons(const ClearButtons&) = delete;
  ClearButtons& operator=(const ClearButtons&) = delete;

  // A button covering x..x+width-1, y..y+height-1; null when the screen has all it can hold.
  ClearBtn* add(int x, int y, int width, int height, int value, int z);
  void loadScrnInfo(int id, const char* file);
  ClearBtn* getButton(int value) const;
  void setTag(int tag) { tag_ = tag; }
  void hideByTag(int tag);
  void showByTag(int tag);
  void hideAll();
  void showAll();
  void deleteByTag(int tag);
  int count() const { return count_; }

 private:
  int count_ = 0;
  ClearBtn* buttons_[kMaxButtons] = {};
  int tag_ = 0;
};
