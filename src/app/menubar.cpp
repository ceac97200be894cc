/*
 * Keeps a menu bar and its platform menu in step: each insertion or removal works on the platform
 * menu by position and on the bar's own list of OMMenu objects, so a position means the same menu
 * in both. Every bar joins a class-wide list when built and leaves it when deleted, which is how
 * menuIsInMenubar finds the bar that holds a menu. Only the bar the application reports as current
 * is redrawn on the frame and renumbers its menus' item IDs. Init-menu and command messages go to
 * each menu in list order.
 */
#include "app/menubar.h"

#include "app/app.h"
#include "app/list_position.h"
#include "app/menu.h"

OMList<OMMenubar>& OMMenubar::all() {
  // A function-local static is built on first use, so bars constructed during static
  // initialisation in other files still find the list.
  static OMList<OMMenubar> bars;
  return bars;
}

OMMenubar::OMMenubar() : handle_(plat::CreateMenu()) {
  all().toTail(this);
}

OMMenubar::~OMMenubar() {
  // Out of the list first, so that the menus do not look for themselves in it while they go.
  while (OMMenu* menu = OMListAt<OMMenu>(*this, 0)) {
    *this -= menu;
    // Each pass takes position 0 off the bar and deletes it, until the bar is empty.
    delete menu;
  }
  all() -= this;
  plat::DestroyMenu(handle_);
  // The application is told after the platform menu is gone, so it can react when this was its
  // bar.
  if (OMApp::theApp) OMApp::theApp->menubarGone(this);
}

int OMMenubar::isCurrent() const {
  return OMApp::theApp && OMApp::theApp->menubar() == this;
}

void OMMenubar::changed() {
  if (!isCurrent()) return;
  plat::DrawMenuBar(OMApp::theApp->frame());
  genUniqueIDs();
}

void OMMenubar::append(OMMenu* menu) {
  insert(count(), menu);
}

void OMMenubar::insert(int pos, OMMenu* menu) {
  // An out-of-range position, a null menu or one already on the bar is ignored, and nothing
  // changes.
  if (pos < 0 || pos > count() || !menu || contains(menu)) return;
  plat::InsertMenu(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION | plat::MF_POPUP,
                   menu->handle(), menu->shownTitle().c_str());
  OMListInsertAt<OMMenu>(*this, pos, menu);
  // For a bar that is not current this does nothing; the current one is redrawn and its IDs
  // renumbered.
  changed();
}

OMMenu* OMMenubar::remove(int pos) {
  OMMenu* menu = OMListAt<OMMenu>(*this, pos);
  if (!menu) return nullptr;
  *this -= menu;
  // Unlike insertion, removal only redraws; the remaining menus keep the item IDs they had.
  plat::RemoveMenu(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION);
  if (isCurrent()) plat::DrawMenuBar(OMApp::theApp->frame());
  return menu;
}

void OMMenubar::destroy(int pos) {
  delete remove(pos);
}

void OMMenubar::enable(int pos, int on) {
  if (!getMenu(pos)) return;
  plat::EnableMenuItem(handle_, static_cast<plat::UINT>(pos),
                       plat::MF_BYPOSITION | (on ? plat::MF_ENABLED : plat::MF_GRAYED));
  if (isCurrent()) plat::DrawMenuBar(OMApp::theApp->frame());
}

int OMMenubar::isEnabled(int pos) const {
  if (!getMenu(pos)) return 0;
  const plat::UINT state =
      plat::GetMenuState(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION);
  // An item counts as enabled only when the platform finds it and it carries neither the grayed
  // nor the disabled flag.
  return state != plat::kMenuItemNotFound && !(state & (plat::MF_GRAYED | plat::MF_DISABLED));
}

OMMenu* OMMenubar::getMenu(int pos) const {
  return OMListAt<OMMenu>(*this, pos);
}

void OMMenubar::doInitMenu() {
  for (OMListLocator<OMMenu> at(*this); at.current(); at++) at.current()->doInitMenu();
}

int OMMenubar::doMenuSelect(long id) {
  for (OMListLocator<OMMenu> at(*this); at.current(); at++)
    if (at.current()->doMenuSelect(id)) return 1;
  return 0;
}

void OMMenubar::genUniqueIDs() {
  if (!isCurrent()) return;
  // One counter runs through all menus in order, so numbering in each menu continues where the
  // previous one stopped.
  long next = 0;
  for (OMListLocator<OMMenu> at(*this); at.current(); at++) at.current()->genUniqueIDs(&next);
}

int OMMenubar::menuIsInMenubar(const OMMenu* menu, OMMenubar** bar, int* pos) {
  for (OMListLocator<OMMenubar> at(all()); at.current(); at++) {
    // The first bar in the class-wide list that holds the menu wins; a negative position means
    // this bar lacks it.
    const int found = OMListPosition<OMMenu>(*at.current(), menu);
    if (found < 0) continue;
    if (bar) *bar = at.current();
    if (pos) *pos = found;
    return 1;
  }
  return 0;
}
