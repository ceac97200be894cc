#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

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
  }
};
