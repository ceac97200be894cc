/*
 * Draws a selectable list and makes it scriptable. Its entries, scroll position, highlight and
 * typing state live in a SelListModel; this class turns script properties, methods and mouse
 * clicks into model calls. It redraws after changes and raises "listFull", "entryDeleted" and
 * "entrySelected" when the model reports them. Colours are palette indices, and fonts are replaced
 * through setFont, which also recomputes the line height used both to draw rows and to map a click
 * to a row.
 */
#include "signin/q_sel_list.h"

#include <cstdlib>
#include <cstring>

#include "app/event.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "gfx/platform_font.h"
#include "res/get_source.h"
#include "signin/script_values.h"
#include "trinket/animation.h"
#include "trinket/trinket_window.h"

namespace {

// Entry text starts this far from the box's left edge.
constexpr int kTextIndent = 10;

OMColor paletteColour(int index) {
  return OMColor(0, 0, 0, index);
}

}  // namespace

// Starts with the system font, so line height and drawing work before any script sets a font.
QSelList::QSelList(OMTrinketWindow* window, int x, int y, int width, int height)
    : OMTrinket(window, kClipRect) {
  setBox(OMRect(x, y, x + width, y + height));
  trSetMovable(0);
  setFont(std::make_unique<OMSysFont>());
}

QSelList::~QSelList() = default;

OMScriptableObject* QSelList::make() {
  // Reads x, y, width and height in that order; the box spans x to x + width and y to y + height.
  const int x = std::atoi(nextParameter());
  const int y = std::atoi(nextParameter());
  const int width = std::atoi(nextParameter());
  const int height = std::atoi(nextParameter());
  if (!OMAnimation::scriptWindow) return nullptr;
  return new QSelList(OMAnimation::scriptWindow, x, y, width, height);
}

OMScriptableObject* QSelList::copy() const {
  return nullptr;  // the list is the roster: there is only one
}

// One getter for each colour field, chosen by the member pointer at compile time.
template <int QSelList::*colour>
void QSelList::getColour(const void* buffer) {
  WriteScriptInt(buffer, this->*colour);
}

template <int QSelList::*colour>
void QSelList::setColour(const void* text) {
  const int index = ReadScriptInt(text);
  // A colour index of 0 is ignored, so a script can never set a colour to 0.
  if (index == 0) return;
  this->*colour = index;
  redraw();
}

// Registers a named property whose setter and getter are the instances for the given colour field.
template <int QSelList::*colour>
void QSelList::addColourProperty(const char* name) {
  const OMLinkToObj<QSelList> set(this, &QSelList::setColour<colour>),
      get(this, &QSelList::getColour<colour>);
  sobAddDataProperty(name, &set, &get);
}

void QSelList::sobAssignProperties() {
  using L = OMLinkToObj<QSelList>;
  // A null member leaves that side out: with no setter the property is read-only, and with no
  // getter it is write-only, as textFontID is.
  auto data = [this](const char* name, L::MemberWithArg set, L::MemberWithArg get) {
    const L setter(this, set), getter(this, get);
    sobAddDataProperty(name, set ? &setter : nullptr, get ? &getter : nullptr);
  };
  auto method = [this](const char* name, L::Member action) {
    const L link(this, action);
    sobAddMethodProperty(name, &link);
  };
  data("canAddChar", nullptr, &QSelList::getCanAddChar);
  data("canDeleteChar", nullptr, &QSelList::getCanDeleteChar);
  data("canScrollListDown", nullptr, &QSelList::getCanScrollListDown);
  data("canScrollListUp", nullptr, &QSelList::getCanScrollListUp);
  data("currentEntry", &QSelList::setCurrentEntry, &QSelList::getCurrentEntry);
  data("entryIsNew", nullptr, &QSelList::getEntryIsNew);
  data("entryIsValid", nullptr, &QSelList::getEntryIsValid);
  data("listIsFull", nullptr, &QSelList::getListIsFull);
  addColourProperty<&QSelList::highlightedBackgroundColor_>("highlightedBackgroundColor");
  addColourProperty<&QSelList::listBackgroundColor_>("listBackgroundColor");
  addColourProperty<&QSelList::matchedTextColor_>("matchedTextColor");
  addColourProperty<&QSelList::normalTextColor_>("normalTextColor");
  addColourProperty<&QSelList::selectedTextColor_>("selectedTextColor");
  data("textFont", &QSelList::setTextFont, &QSelList::getTextFont);
  data("textFontID", &QSelList::setTextFontID, nullptr);
  data("textSize", &QSelList::setTextSize, &QSelList::getTextSize);
  data("textStyle", &QSelList::setTextStyle, &QSelList::getTextStyle);
  data("visibleLines", &QSelList::setVisibleLines, &QSelList::getVisibleLines);
  method("addChar", &QSelList::scriptAddChar);
  method("addListEntry", &QSelList::scriptAddListEntry);
  method("deleteChar", &QSelList::deleteChar);
  method("deleteEntry", &QSelList::deleteEntry);
  method("moveHighlightDown", &QSelList::moveHighlightDown);
  method("moveHighlightUp", &QSelList::moveHighlightUp);
  method("scrollListLineDown", &QSelList::scrollListLineDown);
  method("scrollListLineUp", &QSelList::scrollListLineUp);
  method("scrollListPageDown", &QSelList::scrollListPageDown);
  method("scrollListPageUp", &QSelList::scrollListPageUp);
  method("startNewEntry", &QSelList::startNewEntry);
  sobAddEventProperty("entryDeleted");
  sobAddEventProperty("entrySelected");
  sobAddEventProperty("listFull");
}

void QSelList::setFont(std::unique_ptr<OMFont> font) {
  if (!font) return;
  font_ = std::move(font);
  // The line height is ascent plus descent plus leading, kept at least 1 because rowAt divides by
  // it.
  lineHeight_ = std::max(1, font_->getAscent() + font_->getDescent() + font_->getLeading());
  redraw();
}

// Only the first character of text is added; null or empty text does nothing.
void QSelList::addChar(const char* text) {
  if (!text || !*text) return;
  if (!model_.addChar(text[0])) raise("listFull");
  redraw();
}

// A null name adds an empty entry. When the model refuses, "listFull" is raised and nothing is
// redrawn.
void QSelList::addListEntry(const char* name) {
  if (!model_.addListEntry(name ? name : "")) {
    raise("listFull");
    return;
  }
  redraw();
}

void QSelList::deleteChar() {
  model_.deleteChar();
  redraw();
}

// The model fills in the deleted name, which is not used; "entryDeleted" follows only a successful
// delete.
void QSelList::deleteEntry() {
  std::string name;
  if (model_.deleteEntry(&name)) raise("entryDeleted");
  redraw();
}

void QSelList::startNewEntry() {
  if (!model_.startNewEntry()) raise("listFull");
  redraw();
}

// A row number counted from the box's top: the offset below the top, less the descent, divided by
// the line height. With a line height of 12 and a descent of 3, a point 40 pixels below the top
// gives (40 - 3) / 12 = 3; points above that offset give -1.
int QSelList::rowAt(const OMPoint& point) const {
  const int offset = point.y - box().top - font_->getDescent();
  return offset < 0 ? -1 : offset / lineHeight_;
}

void QSelList::mouseDown() {
  if (model_.clickRow(rowAt(OMEventGetMouse()))) redraw();
}

// A double click selects like a single click, and raises "entrySelected" only when the model
// accepted the row.
void QSelList::mouseDblClick() {
  if (model_.clickRow(rowAt(OMEventGetMouse()))) {
    redraw();
    raise("entrySelected");
  }
}

// Paints the background, then each visible entry on its own baseline, row r at top + (r + 1) *
// lineHeight. The current entry gets a highlighted band, and while the model is matching, the
// typed prefix is drawn again over it in the matched colour. The canvas font is put back to what
// it was before.
void QSelList::trDraw() {
  OMMemCanvas* canvas = window()->twCanvas();
  const OMRect b = box();
  canvas->fill = 1;
  canvas->frame = 0;
  canvas->fillColor = paletteColour(listBackgroundColor_);
  canvas->draw(b);
  const OMFont* previous = canvas->font;
  canvas->font = font_.get();
  const auto& entries = model_.entries();
  const int mode = model_.mode();
  for (int row = 0; row < model_.visibleLines(); ++row) {
    const int i = model_.top() + row;
    if (i >= model_.count()) break;
    const int baseline = b.top + (row + 1) * lineHeight_;
    // More lines than the box holds: the rest would be drawn where the window never restores.
    if (baseline + font_->getDescent() > b.bottom) break;
    const char* text = entries[static_cast<std::size_t>(i)].c_str();
    int colour = normalTextColor_;
    if (i == model_.current()) {
      canvas->fillColor = paletteColour(highlightedBackgroundColor_);
      canvas->draw(OMRect(b.left, baseline - font_->getAscent() - font_->getLeading(), b.right,
                          baseline + font_->getDescent()));
      // The current entry uses the matched colour when it is new, and the selected colour
      // otherwise.
      colour = model_.entryIsNew() ? matchedTextColor_ : selectedTextColor_;
    }
    canvas->textColor = paletteColour(colour);
    canvas->draw(b.left + kTextIndent, baseline, text);
    if (i == model_.current() && mode == SelListModel::kMatching) {
      canvas->textColor = paletteColour(matchedTextColor_);
      canvas->draw(b.left + kTextIndent, baseline, model_.typed().c_str());
    }
  }
  canvas->font = previous;
}

void QSelList::getCanAddChar(const void* buffer) {
  WriteScriptInt(buffer, model_.canAddChar());
}

void QSelList::getCanDeleteChar(const void* buffer) {
  WriteScriptInt(buffer, model_.canDeleteChar());
}

void QSelList::getCanScrollListDown(const void* buffer) {
  WriteScriptInt(buffer, model_.canScrollDown());
}

void QSelList::getCanScrollListUp(const void* buffer) {
  WriteScriptInt(buffer, model_.canScrollUp());
}

void QSelList::getCurrentEntry(const void* buffer) {
  WriteScriptText(buffer, model_.currentEntry().c_str());
}

void QSelList::setCurrentEntry(const void* text) {
  if (model_.highlightEntry(static_cast<const char*>(text))) redraw();
}

void QSelList::getEntryIsNew(const void* buffer) {
  WriteScriptInt(buffer, model_.entryIsNew());
}

void QSelList::getEntryIsValid(const void* buffer) {
  WriteScriptInt(buffer, model_.entryIsValid());
}

void QSelList::getListIsFull(const void* buffer) {
  WriteScriptInt(buffer, model_.isFull());
}

void QSelList::getTextFont(const void* buffer) {
  WriteScriptText(buffer, font_->name().c_str());
}

void QSelList::setTextFont(const void* text) {
  // An outline font is built from the given name, with the other arguments null.
  setFont(std::make_unique<OMTTFont>(static_cast<const char*>(text), nullptr, nullptr, nullptr));
}

// Builds a bitmap font from the NFNT resource with this id; a missing resource leaves the font
// unchanged. The stream is deleted right after the font is built.
void QSelList::setTextFontID(const void* text) {
  OMIStream* source = gGetSource(static_cast<short>(ReadScriptInt(text)), "NFNT");
  if (!source) return;
  auto font = std::make_unique<OMNFNTFont>(source);
  delete source;
  setFont(std::move(font));
}

void QSelList::getTextSize(const void* buffer) {
  WriteScriptInt(buffer, font_->getSize());
}

// Only outline fonts change size or style; a bitmap font or a non-positive value is ignored.
// Passing the same font back to setFont recomputes the line height and redraws.
void QSelList::setTextSize(const void* text) {
  const int size = ReadScriptInt(text);
  auto* outline = dynamic_cast<OMTTFont*>(font_.get());
  if (size <= 0 || !outline) return;
  outline->setSize(size);
  setFont(std::move(font_));
}

void QSelList::getTextStyle(const void* buffer) {
  WriteScriptInt(buffer, static_cast<int>(font_->getStyle()));
}

void QSelList::setTextStyle(const void* text) {
  const int style = ReadScriptInt(text);
  auto* outline = dynamic_cast<OMTTFont*>(font_.get());
  if (style <= 0 || !outline) return;
  outline->setStyle(style);
  setFont(std::move(font_));
}

void QSelList::getVisibleLines(const void* buffer) {
  WriteScriptInt(buffer, model_.visibleLines());
}

// The count goes to the model unchecked; trDraw still stops at the box's bottom edge.
void QSelList::setVisibleLines(const void* text) {
  model_.setVisibleLines(ReadScriptInt(text));
  redraw();
}
