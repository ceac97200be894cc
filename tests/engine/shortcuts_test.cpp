#include "engine/shortcuts.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "app/event.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/screen_registry.h"
#include "support/headless.h"

namespace {

std::vector<std::string> ran;
long numberSeen = -1;

void type(const std::string& text) {
  for (char c : text) {
    OMEventSet(plat::MSG{1, plat::WM_CHAR, static_cast<unsigned char>(c), 0, 0, {}});
    ShortCutRecognise();
  }
}

// A link that records its name when a shortcut runs it.
struct Recorder {
  std::string name;
  void run() { ran.push_back(name); }
  void runWithNumber(const void* number) {
    ran.push_back(name);
    numberSeen = number ? *static_cast<const long*>(number) : -2;
  }
};

class ShortCutTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ran.clear();
    numberSeen = -1;
    ShortCutInit();
  }
  void TearDown() override {
    ShortCutDispose();
    HeadlessTest::TearDown();
  }
  void install(Recorder& r, const char* name) {
    const OMLinkToObj<Recorder> link(&r, &Recorder::run);
    ShortCutInstall(&link, name, "test", 0);
  }
};

TEST_F(ShortCutTest, AWordTypedAnywhereRunsItsShortcutAndEmptiesTheBuffer) {
  Recorder zoom{"zoom"}, mxz{"mxz"};
  install(zoom, "zoom");
  install(mxz, "mxz");
  type("xzoomx");
  EXPECT_EQ(ran, std::vector<std::string>{"zoom"});  // on the m; the last x starts afresh
  type("z");
  EXPECT_EQ(ran, std::vector<std::string>{"zoom"});  // "mxz" needs the m, which was used up
}

TEST_F(ShortCutTest, TheBufferKeepsTheLastSixtyFourCharacters) {
  type("ab" + std::string(68, 'z'));
  Recorder old{"ab"}, recent{"zzzq"};
  install(old, "ab");
  install(recent, "zzzq");
  type("q");
  EXPECT_EQ(ran, std::vector<std::string>{"zzzq"});
}

TEST_F(ShortCutTest, SwitchedOffNothingRunsAndNumbersEndWithEnter) {
  Recorder level{"level"};
  const OMLinkToObj<Recorder> link(&level, &Recorder::runWithNumber);
  ShortCutInstall(&link, "lev,#", "Jump to a level.", 0);
  SetShortCuts(0);
  type("lev12\x8D");
  EXPECT_TRUE(ran.empty());
  SetShortCuts(1);
  type("lev");
  EXPECT_TRUE(ran.empty());  // waits for its number
  EXPECT_TRUE(ShortCutWaitingForNumber());
  type("12\x8D");
  EXPECT_EQ(ran, std::vector<std::string>{"level"});
  EXPECT_EQ(numberSeen, 12);
  type("lev,3\x8D");  // written as its description writes it
  EXPECT_EQ(numberSeen, 3);
  EXPECT_FALSE(ShortCutWaitingForNumber());
}

TEST_F(ShortCutTest, RemovedSlotsAreReusedAndAFullTableIgnoresMore) {
  // Eight global shortcuts are installed already; 22 more fill the table.
  std::vector<Recorder> recorders;
  recorders.reserve(30);
  for (int i = 0; i < 22; ++i) recorders.push_back(Recorder{"k" + std::to_string(i) + "q"});
  for (Recorder& r : recorders) install(r, r.name.c_str());
  Recorder late{"late"};
  install(late, "late");
  type("late");
  EXPECT_TRUE(ran.empty());  // the table was full
  ShortCutRemove("k3q");
  install(late, "late");  // takes the freed slot
  type("x");              // "late" is still in the buffer
  EXPECT_EQ(ran, std::vector<std::string>{"late"});
  type("k3q");
  EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

TEST_F(ShortCutTest, TypingExitStopsTheProgram) {
  OMApp app(2, OMRect(0, 0, 640, 480), OMColor());
  ShortCutInit();  // installs the recogniser on this application
  app.setRunLimit(60000);
  plat::SetFocus(app.frame());
  // The loop drops input given before it starts: the keys come on its first idle turn.
  const OMLinkToFct typeExit([](const void*) {
    static bool typed = false;
    if (typed) return;
    typed = true;
    for (int key : {'E', 'X', 'I', 'T'}) plat::headless::KeyPress(key);
  });
  app.idleSetLink(&typeExit);
  app.run();
  EXPECT_LT(plat::headless::Now(), 1000u);
}

// A screen that counts how many of its kind are alive.
struct Counted : PComponent {
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  void event(const void*) override {}
  static int alive;
};
int Counted::alive = 0;

TEST_F(ShortCutTest, JumpsReplaceTheCurrentScreensWithOnesThisBuildHas) {
  static PComponent* sorter = nullptr;
  RegisterScreen("Sorter", [] { return sorter = new Counted; });
  gComponent = new Counted;
  gSubComponent = new Counted;
  type("xsortx");
  EXPECT_EQ(Counted::alive, 1) << "the screen and its scene are gone";
  EXPECT_EQ(gComponent, sorter);
  EXPECT_EQ(gSubComponent, nullptr);
  type("close");  // this build has no closing screen
  EXPECT_EQ(gComponent, sorter);
  delete gComponent;
  gComponent = nullptr;
}

TEST_F(ShortCutTest, DelaysCountInMillisecondsAcrossTheClockWrap) {
  plat::headless::SetAutoAdvance(false);
  plat::headless::SetTime(5000);
  EXPECT_TRUE(checkDelay(setDelay(0)));
  const unsigned long soon = setDelay(100);
  EXPECT_FALSE(checkDelay(soon));
  plat::headless::Advance(99);
  EXPECT_FALSE(checkDelay(soon));
  plat::headless::Advance(1);
  EXPECT_TRUE(checkDelay(soon));
  plat::headless::SetTime(0xFFFFFFF0u);
  const unsigned long acrossTheWrap = setDelay(0x20);
  EXPECT_FALSE(checkDelay(acrossTheWrap));
  plat::headless::Advance(0x1F);
  EXPECT_FALSE(checkDelay(acrossTheWrap));
  plat::headless::Advance(1);
  EXPECT_TRUE(checkDelay(acrossTheWrap));
}

}  // namespace
