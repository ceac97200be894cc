#pragma once

// The frame's menu bar: its top-level menus in order. Every menu bar is listed in one class-wide
// list; the application's current one is shown on the frame and gets its commands.

#include "app/list.h"
#include "platform/menu.h"

class OMMenu;

class OMMenubar : public OMList<OMMenu> {
 public:
  OMMenubar();
  // Deletes its menus; when it was the current menu bar, the application installs a fresh default.
  ~OMMenubar();
  OMMenubar(const OMMenubar&) = delete;
  OMMenubar& operator=(const OMMenubar&) = delete;

  void append(OMMenu* menu);
  void insert(int pos, OMMenu* menu);  // pos from 0 to count; the bar takes the menu over
  OMMenu* remove(int pos);             // the caller takes the menu over
  void destroy(int pos);
  void enable(int pos, int on);
  int isEnabled(int pos) const;
  OMMenu* getMenu(int pos) const;

  void doInitMenu();
  int doMenuSelect(long id);
  void genUniqueIDs();  // the current menu bar only: one count from 0 over all its menus
  int isCurrent() const;

  plat::HMENU handle() const { return handle_; }

  static int menuIsInMenubar(const OMMenu* menu, OMMenubar** bar, int* pos);
  static OMList<OMMenubar>& all();

 private:
  void changed();

  plat::HMENU handle_;
};
