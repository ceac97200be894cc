/*
 * Tests of the trinket window's depth-ordered list and its service pass. Service restores the
 * background under dirty areas and redraws the trinkets bottom to top, each clipped as far as its
 * clipping kind allows. Block's draw records show which trinkets were redrawn and with what clip,
 * and screen() shows the resulting pixels. Further cases check that service with display disabled
 * still clears the regions, that the service task lives and dies with the window, and that a
 * second background is questioned.
 */
#include <memory>
#include <vector>

#include "app/task.h"
#include "trinket_fixture.h"

namespace {

// Walks the list from first to last; the first entry is the lowest, as c at depth -5 shows.
std::vector<const OMTrinket*> order(const OMTrinketWindow* w) {
  std::vector<const OMTrinket*> out;
  for (OMListLocator<OMTrinket> at(w->trinkets()); at.current(); at++) out.push_back(at.current());
  return out;
}

TEST_F(TrinketTest, TheListStaysInDepthOrderAndTheNewestOfEqualDepthIsOnTop) {
  auto* a = new Block(window, OMRect(0, 0, 10, 10), kRed);
  auto* b = new Block(window, OMRect(0, 0, 10, 10), kRed);
  auto* c = new Block(window, OMRect(0, 0, 10, 10), kRed);
  c->trSetZ(-5);
  EXPECT_EQ(order(window), (std::vector<const OMTrinket*>{c, a, b}));
  a->trTop();  // the topmost of its depth
  EXPECT_EQ(order(window), (std::vector<const OMTrinket*>{c, b, a}));
  // trZop sets a depth one above the highest, 0 here, so b gets 1; trZBottom sets one below the
  // lowest, -5, so a gets -6.
  b->trZop();
  EXPECT_EQ(b->trGetZ(), 1);
  a->trZBottom();
  EXPECT_EQ(a->trGetZ(), -6);
  EXPECT_EQ(order(window), (std::vector<const OMTrinket*>{a, c, b}));
  delete c;
  EXPECT_EQ(order(window), (std::vector<const OMTrinket*>{a, b}));
}

TEST_F(TrinketTest, ServiceRestoresTheBackgroundAndDrawsTrinketsBottomToTop) {
  auto* under = new Block(window, OMRect(10, 10, 60, 60), kRed);
  auto* over = new Block(window, OMRect(40, 40, 90, 90), kBlue);
  window->service();
  EXPECT_EQ(screen(20, 20), kRed);
  EXPECT_EQ(screen(50, 50), kBlue);
  EXPECT_EQ(screen(80, 80), kBlue);
  EXPECT_EQ(screen(100, 100), kWhite);
  EXPECT_FALSE(window->needsService());

  over->trHide();
  window->service();
  EXPECT_EQ(screen(50, 50), kRed);    // the trinket below shows again
  EXPECT_EQ(screen(80, 80), kWhite);  // the background comes back
  over->trShow();
  // In one pass the old place of under returns to background, under is drawn at its new place, and
  // the shown over is drawn again.
  under->trSetXY(200, 10);
  window->service();
  EXPECT_EQ(screen(20, 20), kWhite);
  EXPECT_EQ(screen(210, 20), kRed);
  EXPECT_EQ(screen(50, 50), kBlue);
}

TEST_F(TrinketTest, AMoveOfNothingMarksNothingDirty) {
  auto* a = new Block(window, OMRect(10, 10, 60, 60), kRed);
  window->service();
  a->draws.clear();
  // Setting the same position and offsetting by zero must dirty nothing, so the next service draws
  // nothing.
  a->trSetXY(10, 10);
  int dx = 0, dy = 0;
  a->trOffset(dx, dy);
  EXPECT_FALSE(window->needsService());
  window->service();
  EXPECT_TRUE(a->draws.empty());
}

// A small trinket moves off a large one below it: how much of the large one is redrawn depends on
// how it can be clipped.
TEST_F(TrinketTest, AnUncoveredTrinketIsRedrawnAsItsClippingKindAllows) {
  struct Case {
    int clipping;
    bool clipped;
  };
  for (const Case c : {Case{OMTrinket::kClipNone, false}, Case{OMTrinket::kClipRect, true},
                       Case{OMTrinket::kClipRegion, true}}) {
    SCOPED_TRACE(c.clipping);
    auto* big = new Block(window, OMRect(0, 0, 200, 200), kRed, c.clipping);
    auto* small = new Block(window, OMRect(20, 20, 40, 40), kBlue);
    auto* far = new Block(window, OMRect(300, 300, 320, 320), kGreen);
    window->service();
    big->draws.clear();
    far->draws.clear();
    // small's old spot (20,20,40,40) is uncovered on big. kClipNone redraws big unclipped; the
    // other two kinds clip big's redraw to that hole. far touches neither spot and is not drawn.
    small->trSetXY(50, 20);
    window->service();
    ASSERT_EQ(big->draws.size(), 1u);
    EXPECT_EQ(big->draws[0].clipped, c.clipped);
    if (c.clipped) {
      EXPECT_EQ(big->draws[0].clip, OMRect(20, 20, 40, 40));
    }
    EXPECT_TRUE(far->draws.empty());
    EXPECT_EQ(screen(25, 25), kRed);
    EXPECT_EQ(screen(55, 25), kBlue);
    delete big;
    delete small;
    delete far;
    // Each case deletes its blocks and services so that the next case starts on a clear screen.
    window->service();
  }
}

// Two holes open far apart in a large trinket. A rectangle-clipped one redraws the span between
// them, which also makes every trinket above it in that span redraw; a region-clipped one redraws
// only the holes.
TEST_F(TrinketTest, RectangleClippingWidensTheRepaintToTheBoundsButRegionClippingDoesNot) {
  for (const int clipping : {OMTrinket::kClipRect, OMTrinket::kClipRegion}) {
    SCOPED_TRACE(clipping);
    auto* big = new Block(window, OMRect(0, 0, 200, 200), kRed, clipping);
    auto* a = new Block(window, OMRect(10, 10, 20, 20), kBlue);
    auto* b = new Block(window, OMRect(100, 100, 110, 110), kBlue);
    auto* between = new Block(window, OMRect(50, 50, 60, 60), kGreen);
    window->service();
    big->draws.clear();
    a->trHide();
    b->trHide();
    window->service();
    ASSERT_EQ(big->draws.size(), 1u);
    // For either kind, the clip bounds of big's single redraw span both holes, 10 to 110.
    EXPECT_EQ(big->draws[0].clip, OMRect(10, 10, 110, 110));
    // Only big's records were cleared, so between's count includes its first draw: 2 means
    // rectangle clipping repainted the span and redrew it, 1 means region clipping left it alone.
    EXPECT_EQ(between->draws.size(), clipping == OMTrinket::kClipRect ? 2u : 1u);
    EXPECT_EQ(screen(15, 15), kRed);
    EXPECT_EQ(screen(105, 105), kRed);
    EXPECT_EQ(screen(55, 55), kGreen);
    delete big;
    delete a;
    delete b;
    delete between;
    window->service();
  }
}

TEST_F(TrinketTest, WithDisplayDisabledServiceStillClearsTheRegionsAndBlitShowsAll) {
  window->displayEnabled = 0;
  new Block(window, OMRect(10, 10, 60, 60), kRed);
  window->service();
  EXPECT_EQ(screen(20, 20), kWhite);
  // Service still empties the display and restore regions even though nothing reaches the screen.
  EXPECT_TRUE(window->displayRegion().isEmpty());
  EXPECT_TRUE(window->restoreRegion().isEmpty());
  EXPECT_FALSE(window->needsService());
  window->displayEnabled = 1;
  // blit shows everything that was drawn while the display was disabled.
  window->blit();
  EXPECT_EQ(screen(20, 20), kRed);
}

TEST_F(TrinketTest, TheServiceTaskRunsInTheApplicationsTaskListUntilTheWindowGoes) {
  OMTask* task = window->serviceTask();
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(app->taskList().contains(task));
  new Block(window, OMRect(10, 10, 60, 60), kRed);
  task->perform();
  EXPECT_EQ(screen(20, 20), kRed);
  delete window;
  window = nullptr;
  // Deleting the window removes its service task, which leaves the list empty.
  EXPECT_EQ(app->taskList().count(), 0);
}

TEST_F(TrinketTest, ASecondBackgroundIsQuestionedButKept) {
  plat::headless::ClearMessageBoxes();
  // The fixture's window already has a background, so building another raises one message box but
  // still makes it; unique_ptr deletes it when the test ends.
  auto second = std::make_unique<OMTBackground>();
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text,
            "Are you sure you need two backgrounds at once?");
}

}  // namespace
