/*
 * A player-list trinket that keeps its entries, highlight and typed name in a SelListModel and
 * draws that model as a box of rows. The script accessors and actions forward to the model, and
 * the list ones then mark the whole trinket dirty through redraw so the next draw shows the
 * change. The getters write their values into a script's buffer, and the setters take the script's
 * text. The colours, font and line height are the only drawing state that this class keeps itself.
 */
#pragma once

#include <memory>

#include "gfx/font.h"
#include "signin/sel_list_model.h"
#include "trinket/trinket.h"

// "QSelList": the list of players with type-ahead entry (the rules are SelListModel's), drawn as a
// box of visibleLines rows with the highlighted row on a band.
class QSelList : public OMTrinket {
 public:
  QSelList(OMTrinketWindow* window, int x, int y, int width, int height);
  ~QSelList() override;

  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobAssignProperties() override;
  void trDraw() override;
  void mouseDown() override;
  void mouseDblClick() override;

  const SelListModel& model() const { return model_; }
  int lineHeight() const { return lineHeight_; }
  // Script actions, also called directly by tests.
  void addChar(const char* text);
  void addListEntry(const char* name);
  void deleteChar();
  void deleteEntry();
  void startNewEntry();

 private:
  void setFont(std::unique_ptr<OMFont> font);
  void redraw() { trMakeAllDirty(); }
  int rowAt(const OMPoint& point) const;
  void raise(const char* event) { sobPass(event); }

  // Script accessors.
  void scriptAddChar() { addChar(nextParameter()); }
  void scriptAddListEntry() { addListEntry(nextParameter()); }
  // Each highlight and scroll accessor changes the model first and then repaints the whole box,
  // because both the band and the first visible row may have moved. The comma operator runs the
  // two calls in that order.
  void moveHighlightDown() { model_.moveHighlight(1), redraw(); }
  void moveHighlightUp() { model_.moveHighlight(-1), redraw(); }
  void scrollListLineDown() { model_.scroll(1), redraw(); }
  void scrollListLineUp() { model_.scroll(-1), redraw(); }
  // A page is the model's current visibleLines, so page scrolling follows any later
  // setVisibleLines. The model clamps the top, so a page past either end stops at that end.
  void scrollListPageDown() { model_.scroll(model_.visibleLines()), redraw(); }
  void scrollListPageUp() { model_.scroll(-model_.visibleLines()), redraw(); }
  void getCanAddChar(const void* buffer);
  void getCanDeleteChar(const void* buffer);
  void getCanScrollListDown(const void* buffer);
  void getCanScrollListUp(const void* buffer);
  void getCurrentEntry(const void* buffer);
  void setCurrentEntry(const void* text);
  void getEntryIsNew(const void* buffer);
  void getEntryIsValid(const void* buffer);
  void getListIsFull(const void* buffer);
  void getTextFont(const void* buffer);
  void setTextFont(const void* text);
  void setTextFontID(const void* text);
  void getTextSize(const void* buffer);
  void setTextSize(const void* text);
  void getTextStyle(const void* buffer);
  void setTextStyle(const void* text);
  void getVisibleLines(const void* buffer);
  void setVisibleLines(const void* text);

  // The five colours are palette indexes; 0 never replaces one.
  template <int QSelList::*colour>
  void getColour(const void* buffer);
  template <int QSelList::*colour>
  void setColour(const void* text);
  template <int QSelList::*colour>
  void addColourProperty(const char* name);

  // Owns the entries, highlight, first visible row and typed text; every action and list accessor
  // here goes through it.
  SelListModel model_;
  std::unique_ptr<OMFont> font_;
  int lineHeight_ = 0;
  // The defaults are palette indexes, not colour values.
  int highlightedBackgroundColor_ = 3;
  int listBackgroundColor_ = 0;
  int matchedTextColor_ = 1;
  int normalTextColor_ = 3;
  int selectedTextColor_ = 4;
};
