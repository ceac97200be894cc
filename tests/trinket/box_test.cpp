#include "trinket/box.h"

#include <string>
#include <vector>

#include "trinket_fixture.h"

namespace {

class BoxTest : public TrinketTest {
 protected:
  // The rectangle that the box marks.
  static constexpr int kX = 100, kY = 80, kWidth = 40, kHeight = 30;

  static bool onOutline(int x, int y) {
    const bool across = x >= kX - 1 && x <= kX + kWidth, down = y >= kY - 1 && y <= kY + kHeight;
    return across && down && (x == kX - 1 || x == kX + kWidth || y == kY - 1 || y == kY + kHeight);
  }

  // Every pixel around the box: the outline in blue, under it (inside it, and beyond its corner
  // where a red block lies) what was there before.
  void expectOutlineOver(const OMRect& red) {
    int wrong = 0;
    for (int y = kY - 4; y < kY + kHeight + 4; ++y)
      for (int x = kX - 4; x < kX + kWidth + 4; ++x) {
        const bool inRed = x >= red.left && x < red.right && y >= red.top && y < red.bottom;
        const std::uint8_t want = onOutline(x, y) ? kBlue : inRed ? kRed : kWhite;
        if (screen(x, y) != want && ++wrong <= 5)
          ADD_FAILURE() << "at " << x << "," << y << ": " << int{screen(x, y)} << " for "
                        << int{want};
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(BoxTest, DrawsTheOutlineOnePixelOutsideTheRectangleAboveWhatLiesLower) {
  // The red block is made later, at depth 0, yet the box at depth 3 is drawn over it.
  auto* box = new Box(window, kX, kY, kWidth, kHeight, OMColor(0, 0, 0, kBlue), 3);
  const OMRect redRect(kX + 20, kY + 10, kX + 60, kY + 50);
  new Block(window, redRect, kRed);
  EXPECT_EQ(box->box(), OMRect(kX - 1, kY - 1, kX + kWidth + 1, kY + kHeight + 1));
  EXPECT_EQ(box->clipping(), OMTrinket::kClipRegion);
  EXPECT_EQ(box->trGetZ(), 3);
  window->service();
  expectOutlineOver(redRect);

  // Redrawn in part, where a block above it went away, and whole after a move.
  auto* above = new Block(window, OMRect(kX - 10, kY - 10, kX + 10, kY + 10), kGreen);
  above->trSetZ(9);
  window->service();
  EXPECT_EQ(screen(kX - 1, kY - 1), kGreen);
  above->trHide();
  window->service();
  expectOutlineOver(redRect);
  box->trSetXY(box->trGetX() + 200, box->trGetY());
  window->service();
  EXPECT_EQ(screen(kX - 1, kY + 5), kWhite);
  EXPECT_EQ(screen(kX + 199, kY + 5), kBlue);
}

TEST_F(BoxTest, AClickOnTheOutlineReachesWhatLiesUnderIt) {
  std::vector<std::string> heard;
  struct Listener {
    std::vector<std::string>* heard;
    std::string name;
    void hear() { heard->push_back(name); }
  } block{&heard, "block"}, background{&heard, "background"}, boxed{&heard, "box"};
  auto* under = new Block(window, OMRect(kX - 10, kY - 10, kX + 10, kY + 10), kRed);
  under->trFreeze();
  const OMLinkToObj<Listener> toBlock(&block, &Listener::hear);
  under->mouseDownSetLink(&toBlock);
  const OMLinkToObj<Listener> toBackground(&background, &Listener::hear);
  window->twGetBackground()->mouseDownSetLink(&toBackground);
  auto* box = new Box(window, kX, kY, kWidth, kHeight, OMColor(0, 0, 0, kBlue), 5);
  const OMLinkToObj<Listener> toBox(&boxed, &Listener::hear);
  box->mouseDownSetLink(&toBox);
  window->service();

  window->twDoMouseDown({kX - 1, kY + 5});         // the outline over the block
  window->twDoMouseDown({kX + kWidth, kY + 5});    // the outline over nothing
  window->twDoMouseDown({kX + 20, kY + kHeight});  // its bottom edge
  EXPECT_EQ(heard, (std::vector<std::string>{"block", "background", "background"}));
  EXPECT_EQ(window->twEventReceiver(), nullptr);
}

}  // namespace
