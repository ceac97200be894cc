#pragma once

// Drop-down menus of the frame's menu bar: items with a link each, sub-menus, check marks and
// greyed items, built by hand or from a "MENU" resource. Command identifiers belong to the
// framework: they are numbered again whenever the current menu bar's structure changes.

#include <cstdint>
#include <string>

#include "app/list.h"
#include "app/owned_link.h"
#include "platform/menu.h"

class OMMenu;
class OMRes;
class OMResFile;

using OMMenuNodeType = int;
constexpr OMMenuNodeType kOMMenuCommand = 0;
constexpr OMMenuNodeType kOMMenuSeparator = -1;
constexpr OMMenuNodeType kOMMenuSubMenu = -2;

// Passed as an item's text, asks for a separator; getString gives it back for one.
inline const char* const kOMMenuSeparatorText =
    reinterpret_cast<const char*>(static_cast<std::intptr_t>(-1));

// The shown text of an item: '&' goes before the first character of text equal to the second
// character of `mnemonic`; a mnemonic string shorter than two characters changes nothing.
std::string OMMenuApplyMnemonic(const char* text, const char* mnemonic);

class OMMenuNode {
 public:
  OMMenuNode(OMMenuNodeType type, const OMLink* link, OMMenu* subMenu);
  ~OMMenuNode();
  OMMenuNode(const OMMenuNode&) = delete;
  OMMenuNode& operator=(const OMMenuNode&) = delete;

  OMMenuNodeType type;
  long id = 0;
  OMOwnedLink link;  // command items only
  OMMenu* subMenu;   // owned; sub-menu items only
};

class OMMenu {
 public:
  OMMenu(const char* title, const char* mnemonic, const OMLink* initLink);
  // The first sub-menu of the "MENU" resource id, from file or, without one, from the program's
  // own resources; the text of that sub-menu's item is the title. A missing or damaged resource
  // leaves an empty menu without a handle.
  OMMenu(short id, OMResFile* file, const OMLink* initLink);
  // Wraps an existing menu, which it then owns.
  OMMenu(plat::HMENU handle, const char* title);
  virtual ~OMMenu();
  OMMenu(const OMMenu&) = delete;
  OMMenu& operator=(const OMMenu&) = delete;

  virtual void initMenu();

  // Positions count from 0; one out of range does nothing and gives 0 or null.
  int append(const char* text, const OMLink* link, const char* mnemonic = nullptr);
  int append(OMMenu* sub);
  int insert(int pos, const char* text, const OMLink* link, const char* mnemonic = nullptr);
  int insert(int pos, OMMenu* sub);  // the menu takes sub over
  OMMenu* remove(int pos);           // the caller takes the sub-menu, if any, over
  void destroy(int pos);

  void check(int pos, int on);
  int isChecked(int pos) const;
  void enable(int pos, int on);
  int isEnabled(int pos) const;
  const OMLink* getLink(int pos) const;
  OMMenu* getMenu(int pos) const;
  void setLink(int pos, const OMLink* link);
  // A command item's text without '&', in tmpStringBuffer until the next call; kOMMenuSeparatorText
  // for a separator; null otherwise.
  const char* getString(int pos) const;
  const char* getTitle() const;
  void setString(int pos, const char* text, const char* mnemonic = nullptr);

  void initMenuSetLink(const OMLink* link) { initLink_.set(link); }
  const OMLink* initMenuGetLink() const { return initLink_; }

  void doInitMenu();
  // Runs the link of the command item with that identifier, searching sub-menus too, and records
  // its position in its own menu; whether one matched.
  int doMenuSelect(long id);
  void genUniqueIDs(long* next);
  int isInMenubar() const;
  int isInMenuTree(const OMMenu* menu) const;

  int count() const { return items_.count(); }
  plat::HMENU handle() const { return handle_; }
  const std::string& shownTitle() const { return title_; }  // with its '&'
  const OMMenuNode* node(int pos) const;

  static char tmpStringBuffer[256];
  static int lastPositionSelected;

 private:
  void create();
  bool isCommand(int pos) const;
  void regenerateCurrentIDs();

  OMList<OMMenuNode> items_;
  OMOwnedLink initLink_;
  std::string title_;
  plat::HMENU handle_ = 0;
  OMRes* res_ = nullptr;
};

// Texts read back from a menu are cut to this many characters.
constexpr int kOMMenuTextMax = 64;
// The text of a menu item at a position, at most kOMMenuTextMax characters.
std::string OMMenuItemText(plat::HMENU menu, int pos);
