#pragma once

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

 private:
  unsigned int priority_;
  OMLink* performLink_;
};
