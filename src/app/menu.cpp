/*
 * Each OMMenu keeps a platform menu handle and a list of OMMenuNode with one node per item at the
 * same position, so every insertion and removal changes both together. Nodes own their sub-menus,
 * and command nodes carry a link and an identifier. After an insertion, identifiers are renumbered
 * through the app's menu bar, and doMenuSelect maps a chosen identifier back to its node and runs
 * that node's link. Texts read back are handed out in the shared tmpStringBuffer, so each pointer
 * holds only until the next getString or getTitle call.
 */
#include "app/menu.h"

#include <cstring>

#include "app/app.h"
#include "app/list_position.h"
#include "app/menubar.h"
#include "res/res_file.h"

// Shared by getString and getTitle, so each call overwrites the text the previous call returned.
char OMMenu::tmpStringBuffer[256] = {};
// A position within the menu that holds the item, not within the top menu.
int OMMenu::lastPositionSelected = 0;

namespace {

// Removes every '&', so "&Open" becomes "Open".
std::string withoutAmpersands(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != '&') out.push_back(c);
  return out;
}

// Copies at most 255 characters and terminates them; a 300-character text keeps its first 255.
const char* intoBuffer(const std::string& text) {
  const std::size_t n = std::min(text.size(), sizeof OMMenu::tmpStringBuffer - 1);
  std::memcpy(OMMenu::tmpStringBuffer, text.data(), n);
  OMMenu::tmpStringBuffer[n] = '\0';
  return OMMenu::tmpStringBuffer;
}

// Keeps only the check and grey bits, so that a ModifyMenu rewrite of the item preserves them.
plat::UINT stateFlags(plat::UINT state) {
  return state & (plat::MF_CHECKED | plat::MF_GRAYED | plat::MF_DISABLED);
}

}  // namespace

// The search is case-sensitive and uses only mnemonic[1]: text "Save" with "&a" gives "S&ave", and
// with "&x" stays "Save".
std::string OMMenuApplyMnemonic(const char* text, const char* mnemonic) {
  std::string shown = text ? text : "";
  if (!mnemonic || std::strlen(mnemonic) < 2) return shown;
  const std::size_t at = shown.find(mnemonic[1]);
  if (at != std::string::npos) shown.insert(at, 1, '&');
  return shown;
}

std::string OMMenuItemText(plat::HMENU menu, int pos) {
  // Room for kOMMenuTextMax characters plus the terminator.
  char text[kOMMenuTextMax + 1];
  plat::GetMenuString(menu, static_cast<plat::UINT>(pos), text, sizeof text, plat::MF_BYPOSITION);
  return text;
}

OMMenuNode::OMMenuNode(OMMenuNodeType kind, const OMLink* commandLink, OMMenu* sub)
    : type(kind), link(commandLink), subMenu(sub) {}

// remove() clears subMenu before deleting a node, so that the sub-menu survives it.
OMMenuNode::~OMMenuNode() {
  delete subMenu;
}

OMMenu::OMMenu(const char* title, const char* mnemonic, const OMLink* initLink)
    : initLink_(initLink),
      title_(OMMenuApplyMnemonic(title, mnemonic)),
      handle_(plat::CreatePopupMenu()) {
  // The popup is new and empty, so create() adds no nodes here.
  create();
}

OMMenu::OMMenu(short id, OMResFile* file, const OMLink* initLink) : initLink_(initLink) {
  res_ = new OMRes(id, "MENU", file);
  void* data = nullptr;
  // On any resource error res_ is dropped and the menu stays without a handle or nodes.
  if (res_->error != kResNoError || res_->lock(&data) != kResNoError) {
    delete res_;
    res_ = nullptr;
    return;
  }
  const plat::HMENU bar = plat::LoadMenuIndirect(static_cast<const std::uint8_t*>(data),
                                                 static_cast<std::size_t>(res_->size));
  // The locked data is needed only while the menu is loaded; res_ itself lives until the
  // destructor.
  res_->unlock();
  if (const plat::HMENU first = plat::GetSubMenu(bar, 0)) {
    handle_ = first;
    title_ = OMMenuItemText(bar, 0);
    // Taken out of the bar first, so that destroying the bar leaves the kept popup to this menu.
    plat::RemoveMenu(bar, 0, plat::MF_BYPOSITION);
  }
  plat::DestroyMenu(bar);
  create();
}

OMMenu::OMMenu(plat::HMENU handle, const char* title)
    : title_(title ? title : ""), handle_(handle) {
  create();
}

// One node for each item the handle already holds.
void OMMenu::create() {
  const int n = plat::GetMenuItemCount(handle_);
  for (int pos = 0; pos < n; ++pos) {
    // A sub-menu item gets a node owning a new OMMenu that wraps the sub handle and builds its own
    // nodes in turn.
    if (const plat::HMENU sub = plat::GetSubMenu(handle_, pos)) {
      items_.toTail(new OMMenuNode(kOMMenuSubMenu, nullptr,
                                   new OMMenu(sub, OMMenuItemText(handle_, pos).c_str())));
      continue;
    }
    const plat::UINT id = plat::GetMenuItemID(handle_, pos);
    // An item with identifier 0 becomes a separator; any other keeps its identifier until the next
    // renumbering.
    auto* node = new OMMenuNode(id == 0 ? kOMMenuSeparator : kOMMenuCommand, nullptr, nullptr);
    if (id != 0) node->id = static_cast<long>(id);
    items_.toTail(node);
  }
}

OMMenu::~OMMenu() {
  OMMenubar* bar = nullptr;
  int pos = 0;
  // The menu bar must stop holding this menu before it is deleted.
  if (OMMenubar::menuIsInMenubar(this, &bar, &pos)) bar->remove(pos);
  // Deleting the nodes also deletes their sub-menus, before this handle is destroyed.
  items_.flush(1);
  plat::DestroyMenu(handle_);
  delete res_;
}

void OMMenu::initMenu() {
  initLink_.run();
}

const OMMenuNode* OMMenu::node(int pos) const {
  return OMListAt(items_, pos);
}

bool OMMenu::isCommand(int pos) const {
  const OMMenuNode* n = node(pos);
  return n && n->type == kOMMenuCommand;
}

void OMMenu::regenerateCurrentIDs() {
  // Without an app or a menu bar, identifiers are left as they are.
  if (OMApp::theApp && OMApp::theApp->menubar()) OMApp::theApp->menubar()->genUniqueIDs();
}

int OMMenu::append(const char* text, const OMLink* link, const char* mnemonic) {
  return insert(count(), text, link, mnemonic);
}

int OMMenu::append(OMMenu* sub) {
  return insert(count(), sub);
}

int OMMenu::insert(int pos, const char* text, const OMLink* link, const char* mnemonic) {
  // pos equal to count() appends; the new command starts with identifier 0 until the renumbering
  // below.
  if (pos < 0 || pos > count()) return 0;
  const auto at = static_cast<plat::UINT>(pos);
  // A separator is recognised by the pointer value, not by the text's characters.
  if (text == kOMMenuSeparatorText) {
    plat::InsertMenu(handle_, at, plat::MF_BYPOSITION | plat::MF_SEPARATOR, 0, nullptr);
    OMListInsertAt(items_, pos, new OMMenuNode(kOMMenuSeparator, nullptr, nullptr));
  } else {
    const std::string shown = OMMenuApplyMnemonic(text, mnemonic);
    plat::InsertMenu(handle_, at, plat::MF_BYPOSITION | plat::MF_STRING, 0, shown.c_str());
    OMListInsertAt(items_, pos, new OMMenuNode(kOMMenuCommand, link, nullptr));
  }
  regenerateCurrentIDs();
  return 1;
}

int OMMenu::insert(int pos, OMMenu* sub) {
  // Rejects cycles: when A holds B, B.insert(A) fails because A->isInMenuTree(B) is true.
  if (pos < 0 || pos > count() || !sub || sub == this || sub->isInMenuTree(this)) return 0;
  plat::InsertMenu(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION | plat::MF_POPUP,
                   sub->handle_, sub->title_.c_str());
  OMListInsertAt(items_, pos, new OMMenuNode(kOMMenuSubMenu, nullptr, sub));
  regenerateCurrentIDs();
  return 1;
}

// Out of range, command and separator items all return null; the list and handle both lose the
// item.
OMMenu* OMMenu::remove(int pos) {
  OMMenuNode* n = OMListAt(items_, pos);
  if (!n) return nullptr;
  OMMenu* sub = n->subMenu;
  n->subMenu = nullptr;
  items_ -= n;
  delete n;
  plat::RemoveMenu(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION);
  return sub;
}

void OMMenu::destroy(int pos) {
  OMMenuNode* n = OMListAt(items_, pos);
  // Deleting the node also deletes a sub-menu held there.
  if (!n) return;
  items_ -= n;
  delete n;
  plat::DeleteMenu(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION);
}

void OMMenu::check(int pos, int on) {
  // Separators and sub-menu items are ignored.
  if (!isCommand(pos)) return;
  plat::CheckMenuItem(handle_, static_cast<plat::UINT>(pos),
                      plat::MF_BYPOSITION | (on ? plat::MF_CHECKED : plat::MF_UNCHECKED));
}

int OMMenu::isChecked(int pos) const {
  if (!isCommand(pos)) return 0;
  const plat::UINT state =
      plat::GetMenuState(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION);
  // A position the platform does not find counts as unchecked.
  return state != plat::kMenuItemNotFound && (state & plat::MF_CHECKED) ? 1 : 0;
}

void OMMenu::enable(int pos, int on) {
  const OMMenuNode* n = node(pos);
  // Unlike check(), this also applies to sub-menu items.
  if (!n || n->type == kOMMenuSeparator) return;
  plat::EnableMenuItem(handle_, static_cast<plat::UINT>(pos),
                       plat::MF_BYPOSITION | (on ? plat::MF_ENABLED : plat::MF_GRAYED));
}

int OMMenu::isEnabled(int pos) const {
  const OMMenuNode* n = node(pos);
  if (!n || n->type == kOMMenuSeparator) return 0;
  const plat::UINT state =
      plat::GetMenuState(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION);
  // Both greyed and disabled count as not enabled.
  return state != plat::kMenuItemNotFound && !(state & (plat::MF_GRAYED | plat::MF_DISABLED));
}

const OMLink* OMMenu::getLink(int pos) const {
  return isCommand(pos) ? node(pos)->link.get() : nullptr;
}

OMMenu* OMMenu::getMenu(int pos) const {
  const OMMenuNode* n = node(pos);
  return n && n->type == kOMMenuSubMenu ? n->subMenu : nullptr;
}

void OMMenu::setLink(int pos, const OMLink* link) {
  // node() gives a const node, so the mutable one is fetched from the list.
  if (isCommand(pos)) OMListAt(items_, pos)->link.set(link);
}

const char* OMMenu::getString(int pos) const {
  const OMMenuNode* n = node(pos);
  if (!n) return nullptr;
  if (n->type == kOMMenuSeparator) return kOMMenuSeparatorText;
  // Sub-menu items give null; their text comes from getMenu(pos)->getTitle().
  if (n->type != kOMMenuCommand) return nullptr;
  char text[sizeof tmpStringBuffer];
  plat::GetMenuString(handle_, static_cast<plat::UINT>(pos), text, sizeof text,
                      plat::MF_BYPOSITION);
  return intoBuffer(withoutAmpersands(text));
}

const char* OMMenu::getTitle() const {
  // This overwrites any text that getString returned before.
  return intoBuffer(withoutAmpersands(title_));
}

void OMMenu::setString(int pos, const char* text, const char* mnemonic) {
  if (!isCommand(pos)) return;
  const auto at = static_cast<plat::UINT>(pos);
  // The item keeps its check and grey state and its current identifier; only the text changes.
  const plat::UINT state = stateFlags(plat::GetMenuState(handle_, at, plat::MF_BYPOSITION));
  plat::ModifyMenu(handle_, at, plat::MF_BYPOSITION | plat::MF_STRING | state,
                   static_cast<std::uintptr_t>(node(pos)->id),
                   OMMenuApplyMnemonic(text, mnemonic).c_str());
}

void OMMenu::doInitMenu() {
  // A menu's own init link runs before those of its sub-menus, depth-first.
  initMenu();
  for (OMListLocator<OMMenuNode> at(items_); at.current(); at++)
    if (at.current()->subMenu) at.current()->subMenu->doInitMenu();
}

int OMMenu::doMenuSelect(long id) {
  int pos = 0;
  for (OMListLocator<OMMenuNode> at(items_); at.current(); at++, ++pos) {
    OMMenuNode* n = at.current();
    // A sub-menu is searched fully before the items after it, so the first match in depth-first
    // order wins.
    if (n->type == kOMMenuSubMenu && n->subMenu && n->subMenu->doMenuSelect(id)) return 1;
    if (n->type == kOMMenuCommand && n->id == id) {
      // A match as the third item of a sub-menu records 2.
      lastPositionSelected = pos;
      n->link.run();
      return 1;
    }
  }
  return 0;
}

// *next is one counter for the whole tree: from 1, a menu [command, sub[command, command],
// command] gets 1, 2, 3, 4.
void OMMenu::genUniqueIDs(long* next) {
  int pos = 0;
  for (OMListLocator<OMMenuNode> at(items_); at.current(); at++, ++pos) {
    OMMenuNode* n = at.current();
    if (n->type == kOMMenuSubMenu && n->subMenu) {
      n->subMenu->genUniqueIDs(next);
    } else if (n->type == kOMMenuCommand) {
      n->id = (*next)++;
      const auto p = static_cast<plat::UINT>(pos);
      const plat::UINT state = stateFlags(plat::GetMenuState(handle_, p, plat::MF_BYPOSITION));
      const std::string text = OMMenuItemText(handle_, pos);
      // The node keeps the full number; the platform item receives its low 16 bits, and its text
      // and state are kept.
      plat::ModifyMenu(handle_, p, plat::MF_BYPOSITION | plat::MF_STRING | state,
                       static_cast<std::uintptr_t>(n->id & 0xFFFF), text.c_str());
    }
  }
}

int OMMenu::isInMenubar() const {
  const OMMenubar* bar = OMApp::theApp ? OMApp::theApp->menubar() : nullptr;
  if (!bar) return 0;
  // True when this menu is any top menu of the app's bar or lies anywhere below one.
  for (OMListLocator<OMMenu> at(*bar); at.current(); at++)
    if (at.current()->isInMenuTree(this)) return 1;
  return 0;
}

int OMMenu::isInMenuTree(const OMMenu* menu) const {
  // Depth-first through the nodes' sub-menus; a menu counts as in its own tree.
  if (menu == this) return 1;
  for (OMListLocator<OMMenuNode> at(items_); at.current(); at++)
    if (at.current()->subMenu && at.current()->subMenu->isInMenuTree(menu)) return 1;
  return 0;
}
