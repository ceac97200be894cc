#pragma once

#include "app/list.h"
#include "app/owned_link.h"
#include "app/window.h"
#include "gfx/color.h"
#include "gfx/point.h"
#include "gfx/rect.h"
#include "gfx/region.h"

class OMCursor;
class OMMemCanvas;
class OMTask;
class OMTBackground;
class OMTrinket;

// A window that composes trinkets over a background in an off-screen 8-bit canvas, redraws only
// what changed and copies the changes to the screen in one blit per idle turn. It routes mouse
// and key input to the topmost trinket under the pointer.
class OMTrinketWindow : public OMWindow {
 public:
  // What the user-event link sees before each input event is routed.
  struct UserEventInfo {
    int kind = 0;  // 0 key down, 1 mouse down, 2 mouse up, 3 mouse move, 4 double click
    OMPoint mouse;
  };
  static UserEventInfo twUserEventInfo;
  static constexpr int kEventKeyDown = 0, kEventMouseDown = 1, kEventMouseUp = 2,
                       kEventMouseMove = 3, kEventDblClick = 4;
  // The task priority of every window's service task.
  static constexpr unsigned int kServicePriority = 10;

  OMTrinketWindow(const OMRect& rect, OMTBackground* background, OMWindowStyle style);
  ~OMTrinketWindow() override;

  // One repaint cycle: update every trinket, then restore, redraw and blit what is dirty.
  void service();
  void twUpdateTrinkets();
  void twRestoreBackground();
  void twDrawTrinkets();
  void twBlt();
  void blit();
  void twDisplay(const OMRect& rect);
  void twDisplay(const OMRegion& region);
  void twClearDirtyRects();
  void twSetBackground(OMTBackground* background);
  OMTBackground* twGetBackground() const { return background_; }
  void twRefreshBackground();
  void twSetPalette(const OMColor* colors);
  static void twSetBackgroundCursor(const OMCursor* cursor);
  void twSuspendTrinketLinks(int bits, const char* name);
  void twResumeTrinketLinks(int bits, const char* name);

  void twFindEventReceiver(const OMPoint& point);
  void twProcessCursor(const OMPoint& point);
  bool twCloneOverlap() const;
  void twDoMouseDown(const OMPoint& point);
  void twDoMouseUp(const OMPoint& point);
  void twDoMouseMove(const OMPoint& point);
  void twDoMouseDblClick(const OMPoint& point);

  void draw() override;
  void keyDown() override;
  void mouseDown() override;
  void mouseUp() override;
  void mouseMove() override;
  void mouseDblClick() override;

  void twUserEventSetLink(const OMLink* link);
  const OMLink* twUserEventGetLink() const { return userEventLink_; }

  // Used by trinkets.
  void twAddTrinket(OMTrinket* trinket);
  void twRemoveTrinket(OMTrinket* trinket);
  void twRestore(const OMRect& rect) { restoreRegion_ += OMRegion(rect); }
  void twRestore(const OMRegion& region) { restoreRegion_ += region; }
  // Also asks the loop for the service task's turn: a change made by a later task of the same
  // pass (a script moving a trinket) would otherwise wait for the next input.
  void twNeedsService();
  void twWidenZ(int z);
  int twLowestZ() const { return lowestZ_; }
  int twHighestZ() const { return highestZ_; }
  OMTrinket* twEventReceiver() const { return receiver_; }
  void twClearEventReceiver() { receiver_ = nullptr; }

  const OMList<OMTrinket>& trinkets() const { return trinkets_; }
  OMMemCanvas* twCanvas() const { return canvas_; }
  OMTask* serviceTask() const { return task_; }
  OMCursor* grabCursor() const { return grabCursor_; }
  OMCursor* spotCursor() const { return spotCursor_; }
  static const OMCursor* backgroundCursor();
  // The trinket layer shows its cursors on this window's canvas.
  void twShowCursor(const OMCursor* cursor);
  const OMRegion& displayRegion() const { return displayRegion_; }
  const OMRegion& restoreRegion() const { return restoreRegion_; }
  int needsService() const { return needsService_; }

  int autoBlit = 1;
  int inputOff = 0;
  int displayEnabled = 1;
  // The last point a mouse event was routed with: drags move by the change since then.
  static OMPoint lastMouse;
  // Whether the spot cursor is showing.
  static int spotShown;

 private:
  void serviceStamped(const void*);
  void scheduleService();
  // Calls the user-event link with the kind and point; false when input is off.
  bool recordEvent(int kind, const OMPoint& point);
  OMTrinket* topmostAt(const OMPoint& point) const;
  // The background's link for an event, when it may run: present, not suspended, point inside.
  const OMLink* backgroundLink(int kind, const OMPoint& point) const;

  int needsService_ = 1;
  OMTask* task_ = nullptr;
  OMList<OMTrinket> trinkets_;
  OMRegion displayRegion_;
  OMRegion restoreRegion_;
  OMTBackground* background_;
  OMMemCanvas* canvas_ = nullptr;
  int lowestZ_ = 0;
  int highestZ_ = 0;
  OMTrinket* receiver_ = nullptr;
  OMOwnedLink userEventLink_;
  OMCursor* grabCursor_ = nullptr;
  OMCursor* spotCursor_ = nullptr;
};
