#pragma once

// Context menus shown at the mouse. Items are numbered from one class-wide counter as they are
// inserted; a chosen item reaches the owning window as WM_COMMAND with lParam 0, which hands it to
// the current pop-up menu. A shown menu deletes itself on the second loop pass after it closes, so
// it outlives the pass that dispatches its command.

#include <string>

#include "app/list.h"
#include "app/menu.h"
#include "app/owned_link.h"
#include "gfx/point.h"
#include "platform/menu.h"

class OMPopUpMenu;
class OMTask;
class OMWindow;

class OMPUPMenuNode {
 public:
  OMPUPMenuNode(OMMenuNodeType type, long id, const OMLink* link, OMPopUpMenu* subMenu);
  ~OMPUPMenuNode();
  OMPUPMenuNode(const OMPUPMenuNode&) = delete;
  OMPUPMenuNode& operator=(const OMPUPMenuNode&) = delete;

  OMMenuNodeType type;
  long id;
  OMOwnedLink link;
  OMPopUpMenu* subMenu;  // owned
};

class OMPopUpMenu {
 public:
  explicit OMPopUpMenu(const char* title);
  OMPopUpMenu(plat::HMENU handle, const char* title);  // wraps, and then owns, a menu
  ~OMPopUpMenu();
  OMPopUpMenu(const OMPopUpMenu&) = delete;
  OMPopUpMenu& operator=(const OMPopUpMenu&) = delete;

  int append(const char* text, const OMLink* link);
  int append(OMPopUpMenu* sub);
  int insert(int pos, const char* text, const OMLink* link);  // kOMMenuSeparatorText: a separator
  int insert(int pos, OMPopUpMenu* sub);

  // Shows the menu at a point of the window's client area; the menu then deletes itself.
  void popUp(const OMWindow* window, const OMPoint& point, int rightButton);
  static void processPopUpSelection(long id);
  int doMenuSelect(long id);
  // Counts its calls across all pop-up menus; every second call deletes this menu.
  void destroy();

  int count() const { return items_.count(); }
  plat::HMENU handle() const { return handle_; }
  const OMPUPMenuNode* node(int pos) const;

  static OMPopUpMenu* current;
  static int nextID;

 private:
  void cleanUp();

  OMTask* cleanUpTask_ = nullptr;
  OMList<OMPUPMenuNode> items_;
  plat::HMENU handle_ = 0;
  std::string title_;
};
