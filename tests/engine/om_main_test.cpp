#include "engine/om_main.h"

#include "app/launch.h"
#include "platform/headless.h"
#include "support/headless.h"

namespace {

class GameMainTest : public HeadlessTest {};

// A machine the game cannot run on is not a normal end: the process says so with its status.
TEST_F(GameMainTest, AFailedStartUpCheckEndsWithStatusOne) {
  plat::headless::SetWaveDevices(0);
  gExitStatus = 0;
  OMMain();
  EXPECT_EQ(gExitStatus, 1);
  EXPECT_EQ(plat::headless::MessageBoxes().size(), 1u);
  gExitStatus = 0;
}

}  // namespace
