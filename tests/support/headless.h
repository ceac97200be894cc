#pragma once

#include <gtest/gtest.h>

#include "app/event.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/platform.h"

// One pass of the loop per waiting message: stored as the current event, translated, dispatched.
inline void PumpMessages() {
  plat::MSG m;
  while (plat::PeekMessage(&m, 0, 0, 0, plat::PM_REMOVE | plat::PM_NOYIELD)) {
    OMEventSet(m);
    plat::TranslateMessage(&m);
    plat::DispatchMessage(&m);
  }
}

// Every test that touches the platform gets a fresh headless layer with a virtual clock.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { startWith(plat::Options{}); }
  void TearDown() override {
    if (plat::IsStarted()) plat::Stop();
  }
  void startWith(plat::Options options) {
    if (plat::IsStarted()) plat::Stop();
    options.headless = true;
    options.echoMessageBoxes = false;
    std::string error;
    ASSERT_TRUE(plat::Start(options, &error)) << error;
    plat::headless::KeepAudioRecords(true);
  }
};
