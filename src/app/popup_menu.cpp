/*
 * Pop-up menus, either built item by item or wrapped around an existing platform menu. Each item
 * is a node with a type, an ID taken from the class-wide counter nextID, and an optional owned
 * link or sub-menu. popUp makes the menu current, tracks it on screen and queues a cleanup task.
 * While this menu is still the open root, the cleanup does nothing; after that it calls destroy on
 * each pass. Selections arrive through processPopUpSelection, which searches the current menu and
 * its sub-menus for a command whose low 16 bits match.
 */
#include "app/popup_menu.h"

#include "app/app.h"
#include "app/link.h"
#include "app/list_position.h"
#include "app/task.h"
#include "app/window.h"
#include "platform/menu_tracker.h"

OMPopUpMenu* OMPopUpMenu::current = nullptr;
int OMPopUpMenu::nextID = 0;

namespace {

// Calls of destroy() since the last deletion, over all pop-up menus.
int destroyCalls = 0;

}  // namespace

OMPUPMenuNode::OMPUPMenuNode(OMMenuNodeType kind, long number, const OMLink* commandLink,
                             OMPopUpMenu* sub)
    : type(kind), id(number), link(commandLink), subMenu(sub) {}

OMPUPMenuNode::~OMPUPMenuNode() {
  delete subMenu;
  // Each node deletion takes one back from the counter, matching the increment made when each node
  // was added.
  --OMPopUpMenu::nextID;
}

OMPopUpMenu::OMPopUpMenu(const char* title)
    : handle_(plat::CreatePopupMenu()), title_(title ? title : "") {}

OMPopUpMenu::OMPopUpMenu(plat::HMENU handle, const char* title)
    : handle_(handle), title_(title ? title : "") {
  const int n = plat::GetMenuItemCount(handle_);
  for (int pos = 0; pos < n; ++pos) {
    OMPUPMenuNode* node;
    if (const plat::HMENU sub = plat::GetSubMenu(handle_, pos)) {
      node = new OMPUPMenuNode(kOMMenuSubMenu, nextID, nullptr,
                               new OMPopUpMenu(sub, OMMenuItemText(handle_, pos).c_str()));
    } else {
      const plat::UINT id = plat::GetMenuItemID(handle_, pos);
      // In a wrapped platform menu an item with ID 0 becomes a separator; other items keep the
      // platform's IDs rather than nextID.
      node = new OMPUPMenuNode(id == 0 ? kOMMenuSeparator : kOMMenuCommand, static_cast<long>(id),
                               nullptr, nullptr);
    }
    // Every node counts, as its deletion does.
    ++nextID;
    items_.toTail(node);
  }
}

OMPopUpMenu::~OMPopUpMenu() {
  // Clearing current keeps processPopUpSelection from reaching a deleted menu.
  if (current == this) current = nullptr;
  delete cleanUpTask_;
  items_.flush(1);
  plat::DestroyMenu(handle_);
}

const OMPUPMenuNode* OMPopUpMenu::node(int pos) const {
  return OMListAt(items_, pos);
}

int OMPopUpMenu::append(const char* text, const OMLink* link) {
  return insert(count(), text, link);
}

int OMPopUpMenu::append(OMPopUpMenu* sub) {
  return insert(count(), sub);
}

int OMPopUpMenu::insert(int pos, const char* text, const OMLink* link) {
  if (pos < 0 || pos > count()) return 0;
  const auto at = static_cast<plat::UINT>(pos);
  // Pointers are compared, not text: only the kOMMenuSeparatorText pointer itself makes a
  // separator.
  if (text == kOMMenuSeparatorText) {
    plat::InsertMenu(handle_, at, plat::MF_BYPOSITION | plat::MF_SEPARATOR, 0, nullptr);
    OMListInsertAt(items_, pos, new OMPUPMenuNode(kOMMenuSeparator, nextID, nullptr, nullptr));
  } else {
    plat::InsertMenu(handle_, at, plat::MF_BYPOSITION | plat::MF_STRING,
                     static_cast<std::uintptr_t>(nextID & 0xFFFF), text ? text : "");
    OMListInsertAt(items_, pos, new OMPUPMenuNode(kOMMenuCommand, nextID, link, nullptr));
  }
  ++nextID;
  return 1;
}

int OMPopUpMenu::insert(int pos, OMPopUpMenu* sub) {
  // A null sub-menu or the menu itself is refused; an accepted sub-menu is then owned by its node.
  if (pos < 0 || pos > count() || !sub || sub == this) return 0;
  plat::InsertMenu(handle_, static_cast<plat::UINT>(pos), plat::MF_BYPOSITION | plat::MF_POPUP,
                   sub->handle_, sub->title_.c_str());
  OMListInsertAt(items_, pos, new OMPUPMenuNode(kOMMenuSubMenu, nextID, nullptr, sub));
  ++nextID;
  return 1;
}

void OMPopUpMenu::popUp(const OMWindow* window, const OMPoint& point, int rightButton) {
  if (!window) return;
  // Made current before tracking starts, so a command chosen from it finds this menu.
  current = this;
  const plat::Point screen = plat::ClientToScreen(window->handle(), point);
  plat::TrackPopupMenu(handle_, rightButton ? plat::TPM_RIGHTBUTTON : plat::TPM_LEFTALIGN, screen.x,
                       screen.y, window->handle());
  // A cleanup task left from an earlier popUp of this menu is deleted before a new one is queued.
  delete cleanUpTask_;
  const OMLinkToObj<OMPopUpMenu> link(this, &OMPopUpMenu::cleanUp);
  cleanUpTask_ = new OMTask(&link, 0);
  if (OMApp::theApp) OMApp::theApp->taskList() >>= cleanUpTask_;
}

// The platform shows the menu until a choice or a dismissal; only then do the passes count.
void OMPopUpMenu::cleanUp() {
  if (plat::menu::IsOpen() && plat::menu::OpenRoot() == handle_) {
    cleanUpTask_->setNextDue(OMTask::kDueNever);  // nothing to do until input closes it
    return;
  }
  cleanUpTask_->setNextDue(OMTask::kDueEveryTick);
  // Each pass after closing calls destroy: the first call only counts, and the second resets the
  // count and deletes the menu along with this task.
  destroy();
}

void OMPopUpMenu::processPopUpSelection(long id) {
  if (current) current->doMenuSelect(id);
}

int OMPopUpMenu::doMenuSelect(long id) {
  for (OMListLocator<OMPUPMenuNode> at(items_); at.current(); at++) {
    OMPUPMenuNode* n = at.current();
    if (n->type == kOMMenuSubMenu && n->subMenu && n->subMenu->doMenuSelect(id)) return 1;
    // The stored ID is masked to 16 bits so it matches the value the platform reports.
    if (n->type == kOMMenuCommand && (n->id & 0xFFFF) == id) {
      n->link.run();
      return 1;
    }
  }
  return 0;
}

void OMPopUpMenu::destroy() {
  // The count is shared by all pop-up menus, so calls on two different menus add up to one
  // deletion.
  if (++destroyCalls < 2) return;
  destroyCalls = 0;
  delete this;
}
