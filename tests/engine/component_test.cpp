/*
 * Tests how gIdleDispatch shares turns between the global gComponent and gSubComponent, how a
 * sequencer shared by both is serviced, how input pending when a screen is created is dropped, and
 * how closing the app brings up the exit dialog. Scene records each turn in the shared log. Once
 * its running field is cleared it deletes itself and replaces its global slot during its own turn,
 * which is how these tests hand over between screens. TearDown deletes and nulls every global the
 * tests set, so nothing carries over to the next test.
 */
#include "engine/component.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/sequencer.h"
#include "platform/messages.h"
#include "support/headless.h"

namespace {

std::vector<std::string> log;

// A component that records its turns and, once told to end, hands over to a successor.
struct Scene : PComponent {
  explicit Scene(std::string n, bool top = true) : name(std::move(n)), topLevel(top) {}
  // The name is logged before the running check, so the turn in which a scene ends is still
  // counted.
  void idle() override {
    log.push_back(name);
    if (running) return;
    if (topLevel) {
      PComponent* next = new Scene(name + "+");
      // Nothing of this object is used after the delete: next and the globals are all that follow.
      delete this;
      gComponent = next;
    } else {
      delete this;
      gSubComponent = nullptr;
    }
  }
  void event(const void*) override {}
  std::string name;
  bool topLevel;
};

class ComponentTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    log.clear();
  }
  void TearDown() override {
    // The sub-component is deleted before the main component, and both globals are nulled.
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
    gExitReturnComponent = nullptr;
    gMakeExitDialog = nullptr;
    HeadlessTest::TearDown();
  }
};

TEST_F(ComponentTest, OneComponentATurnTheSubComponentFirst) {
  gComponent = new Scene("menu");
  gIdleDispatch();
  auto* scene = new Scene("scene", false);
  gSubComponent = scene;
  // While a sub-component is set it takes every turn, so "menu" appears in the log again only
  // after the scene has ended.
  gIdleDispatch();
  gIdleDispatch();
  scene->running = 0;
  gIdleDispatch();  // the scene ends and gives the turn back
  gIdleDispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"menu", "scene", "scene", "scene", "menu"}));
  EXPECT_EQ(gSubComponent, nullptr);
}

TEST_F(ComponentTest, AnEndedScreenHandsOverToTheNextInItsOwnTurn) {
  gComponent = new Scene("logo");
  gComponent->running = 0;
  gIdleDispatch();
  ASSERT_NE(gComponent, nullptr);
  EXPECT_EQ(static_cast<Scene*>(gComponent)->name, "logo+");
  gIdleDispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"logo", "logo+"}));
}

TEST_F(ComponentTest, TheSharedSequencerIsServicedOncePerTurn) {
  // Three commands then the end. Each turn services the sequencer once, even though both
  // components point at it, so three turns leave it running and a fourth reaches kDone.
  static const SequencerEvents list[] = {
      {kSeqScreenOff}, {kSeqScreenOff}, {kSeqScreenOff}, {kSeqEnd}};
  Sequencer sequencer(nullptr, nullptr, nullptr);
  gComponent = new Scene("menu");
  gComponent->sequencer = &sequencer;
  auto* scene = new Scene("scene", false);
  scene->sequencer = &sequencer;
  gSubComponent = scene;
  sequencer.setSequence(list);
  for (int turn = 0; turn < 3; ++turn) gIdleDispatch();
  EXPECT_EQ(sequencer.state(), Sequencer::kRunning);  // three commands, the end still to come
  gIdleDispatch();
  EXPECT_EQ(sequencer.state(), Sequencer::kDone);
  // Detaches the stack sequencer before TearDown deletes the components.
  gComponent->sequencer = nullptr;
  scene->sequencer = nullptr;
}

TEST_F(ComponentTest, ClicksGivenWhileAScreenLoadsNeverReachIt) {
  plat::RegisterClass({"Frame", 0, plat::DefWindowProc, 0, nullptr});
  const plat::HWND frame =
      plat::CreateWindow("Frame", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 640, 480, 0);
  // This input is queued before the new screen exists.
  plat::headless::MouseDown(10, 10);
  plat::headless::KeyPress('A');
  gComponent = new Scene("next");
  plat::MSG m;
  // PM_NOREMOVE only looks: neither the mouse range nor the key range holds a message for the
  // frame once the new component has been created.
  EXPECT_FALSE(plat::PeekMessage(&m, frame, plat::WM_MOUSEMOVE, plat::WM_MBUTTONDBLCLK,
                                 plat::PM_NOREMOVE | plat::PM_NOYIELD));
  EXPECT_FALSE(plat::PeekMessage(&m, frame, plat::WM_KEYDOWN, plat::WM_KEYLAST,
                                 plat::PM_NOREMOVE | plat::PM_NOYIELD));
}

TEST_F(ComponentTest, ClosingOpensTheExitDialogOnceOverWhatWasRunning) {
  OMApp app(2, OMRect(0, 0, 640, 480), OMColor());
  // Lets the app's close request go on to the exit handling.
  gAllowAppClose();
  gMakeExitDialog = []() -> PComponent* { return new Scene("exit?", false); };
  gComponent = new Scene("menu");
  auto* scene = new Scene("scene", false);
  gSubComponent = scene;
  // Closing remembers the running sub-component in gExitReturnComponent and puts the dialog made
  // by gMakeExitDialog in gSubComponent.
  app.close();
  EXPECT_EQ(gExitReturnComponent, scene);
  ASSERT_NE(gSubComponent, nullptr);
  PComponent* dialog = gSubComponent;
  app.close();  // already asking
  EXPECT_EQ(gSubComponent, dialog);
  // The scene is no longer in any global, so the test deletes it and the dialog itself.
  delete dialog;
  gSubComponent = nullptr;
  delete scene;
}

TEST_F(ComponentTest, WithoutAnExitDialogClosingStillEndsTheProgram) {
  OMApp app(2, OMRect(0, 0, 640, 480), OMColor());
  gAllowAppClose();
  gComponent = new Scene("menu");
  struct Check {
    // The idle link only dispatches turns, and no gMakeExitDialog is set.
    static void idle(const void*) { gIdleDispatch(); }
  };
  const OMLinkToFct dispatch(Check::idle);
  app.idleSetLink(&dispatch);
  // The 60000 ms limit is a fallback; the loop ending before 1000 ms shows that the close ended
  // it.
  app.setRunLimit(60000);
  plat::headless::Close();
  app.run();
  EXPECT_LT(plat::headless::Now(), 1000u);
}

}  // namespace
