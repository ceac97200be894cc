#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/headless.h"

// Something a test does at a moment of the headless clock: input, a screenshot, a look.
struct Scheduled {
  std::uint32_t time;
  std::function<void()> action;
};

// Runs, once each, the actions whose moment has come. They are taken out before any runs, so an
// action may schedule another.
inline void RunDueActions(std::vector<Scheduled>& schedule) {
  std::vector<std::function<void()>> due;
  for (auto it = schedule.begin(); it != schedule.end();) {
    if (plat::headless::Now() < it->time) {
      ++it;
      continue;
    }
    due.push_back(std::move(it->action));
    it = schedule.erase(it);
  }
  for (auto& action : due) action();
}
