/*
 * A task holds an optional perform link that the main loop runs, a priority that fixes its place
 * in the application's task list, and the time it is next due. It takes itself off that list when
 * deleted.
 */
#include "app/task.h"

#include <cstdint>

#include "app/app.h"

OMTask::OMTask(const OMLink* perform, unsigned int priority)
    : priority_(priority), performLink_(perform) {}

OMTask::~OMTask() {
  if (OMApp::theApp) OMApp::theApp->taskList() -= this;
}

void OMTask::perform() {
  if (performLink_) performLink_->execute();
}

void OMTask::performSetLink(const OMLink* link) {
  performLink_.set(link);
}

void OMTask::setPriority(unsigned int priority) {
  priority_ = priority;
  if (!OMApp::theApp) return;
  auto& tasks = OMApp::theApp->taskList();
  tasks -= this;
  // Removing before re-adding keeps the task from being listed twice.
  tasks >>= this;
}

void OMTask::setStamp(long stamp) {
  // The stamp travels as a pointer-sized integer in the link's data, and is dropped when there is
  // no link.
  if (performLink_)
    performLink_->data = reinterpret_cast<const void*>(static_cast<std::intptr_t>(stamp));
}
