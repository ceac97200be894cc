#include "engine/clear_buttons.h"

#include <vector>

#include "app/sys.h"
#include "engine/game_window.h"
#include "engine/screen_info.h"
#include "platform/constants.h"
#include "res/get_source.h"
#include "res/istream.h"

ClearBtn::ClearBtn(const OMRect& area, int value, int z, int tag)
    : OMTrinket(theWindow, kClipNone), tag_(tag), value_(value) {
  setBox(area);
  trSetZ(z);
  trShow();  // drawn as nothing, but found under the mouse
  trSetValuePointer(&value_);
}

// A hot spot stays where its screen put it: a press and a move of the mouse (or a press whose
// release was dropped, then any move) never drag it away. It still shows the pointing cursor.
void ClearBtn::trOffset(int& dx, int& dy) {
  dx = dy = 0;
}

OMScriptableObject* ClearBtn::copy() const {
  return new ClearBtn(box(), value_, trGetZ(), tag_);
}

ClearButtons::~ClearButtons() {
  for (int i = 0; i < count_; ++i) delete buttons_[i];
}

ClearBtn* ClearButtons::add(int x, int y, int width, int height, int value, int z) {
  if (count_ >= kMaxButtons) {
    // A full screen refuses the button instead of ending the program.
    OMSysUserMessage("Max clear buttons reached!", plat::MB_TASKMODAL, nullptr);
    return nullptr;
  }
  auto* button = new ClearBtn(OMRect(x, y, x + width, y + height), value, z, tag_);
  buttons_[count_++] = button;
  return button;
}

void ClearButtons::loadScrnInfo(int id, const char* file) {
  OMIStream* source = getSource(id, "TEXT", file, 0);
  if (!source) return;
  std::vector<std::uint8_t> text;
  for (long n; (n = source->getData()) > 0;)
    text.insert(text.end(), source->data(), source->data() + n);
  delete source;
  for (const ScreenInfoLine& line : ParseScreenInfo(text.data(), text.size())) {
    if (line.kind != ScreenInfoLine::kHotSpot || line.letter != 'N') continue;
    const int* n = line.numbers;  // left top right bottom z n, value
    add(n[0], n[1], n[2] - n[0], n[3] - n[1], n[6], n[4]);
  }
}

ClearBtn* ClearButtons::getButton(int value) const {
  for (int i = 0; i < count_; ++i)
    if (buttons_[i]->value() == value) return buttons_[i];
  return nullptr;
}

void ClearButtons::hideByTag(int tag) {
  for (int i = 0; i < count_; ++i)
    if (buttons_[i]->tag() == tag) buttons_[i]->trSetTouchy(0);
}

void ClearButtons::showByTag(int tag) {
  for (int i = 0; i < count_; ++i)
    if (buttons_[i]->tag() == tag) buttons_[i]->trSetTouchy(1);
}

void ClearButtons::hideAll() {
  for (int i = 0; i < count_; ++i) buttons_[i]->trSetTouchy(0);
}

void ClearButtons::showAll() {
  for (int i = 0; i < count_; ++i) buttons_[i]->trSetTouchy(1);
}

void ClearButtons::deleteByTag(int tag) {
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    if (buttons_[i]->tag() == tag)
      delete buttons_[i];
    else
      buttons_[kept++] = buttons_[i];
  }
  for (int i = kept; i < count_; ++i) buttons_[i] = nullptr;
  count_ = kept;
}
