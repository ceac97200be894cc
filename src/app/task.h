#pragma once

#include <climits>

#include "app/link.h"

// A job run once per pass of the main loop, in priority order (lower first, equal ones in the order
// they were added).
class OMTask {
 public:
  OMTask(const OMLink* perform, unsigned int priority);
  virtual ~OMTask();
  OMTask(const OMTask&) = delete;
  OMTask& operator=(const OMTask&) = delete;

  virtual void perform();
  void performSetLink(const OMLink* link);
  const OMLink* performGetLink() const { return performLink_; }
  // Moves the task to its new place, behind the tasks of the same priority.
  void setPriority(unsigned int priority);
  unsigned int priority() const { return priority_; }
  // The main loop hands its pass time stamp to the perform link through the link's data.
  void setStamp(long stamp);

  // When the task next has work, in milliseconds of program time (the clock of the pass stamp), so
  // that the loop can rest until the earliest one or the next input. A time at or before the
  // current stamp means "now"; kDueNever means the task waits only for input; kDueEveryTick keeps
  // the old pace.
  static constexpr long kDueEveryTick = -1;
  static constexpr long kDueNever = LONG_MAX;
  void setNextDue(long ms) { nextDue_ = ms; }
  long nextDue() const { return nextDue_; }

 private:
  unsigned int priority_;
  OMLink* performLink_;
  long nextDue_ = kDueEveryTick;
};
