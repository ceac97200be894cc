// The exchange between the sign-in screen and its script.

#include "signin/sign_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "engine/game_window.h"
#include "platform/constants.h"
#include "platform/headless.h"
#include "platform/headless_screen.h"
#include "res/res_path.h"
#include "script/thread.h"
#include "signin/sign_in_host.h"
#include "signin/sign_in_screen.h"
#include "support/headless.h"
#include "trinket/animation.h"
#include "trinket/trinket_window.h"

namespace {

std::vector<std::string> reported;
void collect(const void* name) {
  reported.emplace_back(static_cast<const char*>(name));
}

class SignInExchangeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterSignIn();
    reported.clear();
  }
};

// Texts reach the script quoted, so that it takes each as it is.
TEST_F(SignInExchangeTest, EachDataObjectReadsTheRosterFromItsStartAndThenEmptyText) {
  QSignIn signIn;
  signIn.addListEntry("Anna");
  signIn.addListEntry("'Mary Jo'");
  OMScriptableObject* data = OMScriptableObject::create("QSignInData");
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(data->sobGet("nextEntry"), "\"Anna\"");
  EXPECT_STREQ(data->sobGet("nextEntry"), "\"'Mary Jo'\"");
  EXPECT_STREQ(data->sobGet("nextEntry"), "\"\"");
  EXPECT_STREQ(data->sobGet("nextEntry"), "\"\"");
  data->sobPlay("addListEntry", "Ben");
  OMScriptableObject* second = OMScriptableObject::create("QSignInData");
  EXPECT_STREQ(second->sobGet("nextEntry"), "\"Anna\"");
  EXPECT_STREQ(data->sobGet("nextEntry"), "\"Ben\"");
  delete second;
  delete data;
}

TEST_F(SignInExchangeTest, TheScriptsAnswerReachesTheScreenWithTheDeletedNamesFirst) {
  auto* signIn = new QSignIn;
  const OMLinkToFct deleted(&collect);
  signIn->onDeletedSetLink(&deleted);
  static int doneWith = -1;
  static std::size_t deletedBeforeDone = 0;
  const OMLinkToFct done([](const void* flag) {
    doneWith = *static_cast<const int*>(flag);
    deletedBeforeDone = reported.size();
  });
  signIn->onDoneSetLink(&done);
  OMScriptableObject* data = OMScriptableObject::create("QSignInData");
  data->sobPlay("notifyEntryDeleted", "Ben");
  data->sobPlay("notifyEntryDeleted", "Anna");
  data->sobSet("selectedEntry", "Cat");
  data->sobSet("exitFlag", "1");
  EXPECT_STREQ(data->sobGet("nextDeletedEntry"), "\"Ben\"");
  signIn->scriptDone();
  EXPECT_EQ(reported, (std::vector<std::string>{"Ben", "Anna"}));
  EXPECT_EQ(deletedBeforeDone, 2u);
  EXPECT_EQ(doneWith, 1);
  EXPECT_EQ(signIn->getSelectedEntry(), "Cat");
  delete signIn;  // reported already: not again
  EXPECT_EQ(reported.size(), 2u);
  // The data object keeps the exchange alive; once it goes, a new sign-in starts empty.
  EXPECT_STREQ(data->sobGet("selectedEntry"), "\"Cat\"");
  delete data;
  QSignIn fresh;
  EXPECT_EQ(fresh.getSelectedEntry(), "");
  EXPECT_EQ(fresh.getExitFlag(), 0);
}

TEST_F(SignInExchangeTest, LeavingBeforeTheEndStillReportsTheDeletedNames) {
  auto* signIn = new QSignIn;
  const OMLinkToFct deleted(&collect);
  signIn->onDeletedSetLink(&deleted);
  signIn->disableSignIn();
  OMScriptableObject* data = OMScriptableObject::create("QSignInData");
  EXPECT_STREQ(data->sobGet("signInEnabled"), "0");
  data->sobPlay("notifyEntryDeleted", "Ben");
  delete data;
  delete signIn;
  EXPECT_EQ(reported, (std::vector<std::string>{"Ben"}));
}

TEST_F(SignInExchangeTest, MessageBoxAnswersOneForYesOrOkAndTwoOtherwise) {
  const struct {
    const char* type;
    int answer;
    const char* value;
  } cases[] = {{"1", plat::IDYES, "1"},
               {"1", plat::IDNO, "2"},
               {"2", plat::IDCANCEL, "2"},
               {"0", plat::IDOK, "1"}};
  for (const auto& c : cases) {
    plat::headless::ScriptMessageBoxAnswers({c.answer});
    OMScriptableObject* box =
        OMScriptableObject::create("QSignInMessageBox", "take Ben off?", c.type, "Quillby");
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->sobGet("returnValue"), c.value) << c.type << " " << c.answer;
    delete box;
  }
  const auto& shown = plat::headless::MessageBoxes();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text, "take Ben off?");
  EXPECT_EQ(shown.back().flags & 0xf, plat::MB_OK);
  EXPECT_EQ(shown.front().flags & 0xf, plat::MB_YESNO);
}

}  // namespace

namespace {

// A sign-in script of a few lines, run by the screen's own thread on the built sign-in library.
class SignInScriptTest : public SignInExchangeTest {
 protected:
  void SetUp() override {
    SignInExchangeTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    theWindow = new OMTrinketWindow(OMRect(0, 0, 640, 480), nullptr, 0);
    theWindow->show();
    OMAnimation::scriptWindow = theWindow;
    savedPath = gResPath;
    gResPath = std::string(QB_BUILT_RSC) + "/";
    script = std::filesystem::temp_directory_path() / "signin-test.mps";
  }
  void TearDown() override {
    std::filesystem::remove(script);
    gResPath = savedPath;
    OMAnimation::scriptWindow = nullptr;
    delete theWindow;
    theWindow = nullptr;
    delete app;
    SignInExchangeTest::TearDown();
  }
  void write(const std::string& lines) { std::ofstream(script, std::ios::binary) << lines; }
  void runPasses(int passes) {
    for (int i = 0; i < passes && YThread::task(); ++i) YThread::schedulerPass();
  }
  OMApp* app = nullptr;
  std::string savedPath;
  std::filesystem::path script;
};

TEST_F(SignInScriptTest, HostCommandsPaintTheSceneSpeakAndAskAboutLeaving) {
  write(
      "yield run\rSignInBackground 2300 1\rSignInSound 2321 0\rSignInCheckExit\r"
      "d=QSignInData\rset d selectedEntry Zoe\rset d exitFlag 1\rexit\r");
  auto* signIn = new QSignIn;
  static int checks = 0, doneWith = -1;
  const OMLinkToFct check([](const void*) { ++checks; });
  const OMLinkToFct done([](const void* flag) { doneWith = *static_cast<const int*>(flag); });
  signIn->onCheckExitSetLink(&check);
  signIn->onDoneSetLink(&done);
  ASSERT_TRUE(signIn->activate(script.c_str()));
  runPasses(10);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(doneWith, 1);
  EXPECT_EQ(signIn->getSelectedEntry(), "Zoe");
  EXPECT_EQ(signIn->thread(), nullptr);  // the script's end lets its thread go
  EXPECT_GT(plat::headless::AudioOpenCount(), 0);
  ASSERT_NE(theWindow->twGetBackground(), nullptr);
  theWindow->service();
  // The sky of the garden, through the scene's palette.
  const plat::PaletteEntry sky = plat::headless::ColorAt(10, 10);
  EXPECT_EQ(sky.red, 0x8c);
  EXPECT_EQ(sky.green, 0xd1);
  EXPECT_EQ(sky.blue, 0xfa);
  delete signIn;
}

// Quillby by the board, from the built library: he rests in a loop that moves (he blinks and
// breathes), says a line with its own animation and rests again when it ends.
TEST_F(SignInScriptTest, QuillbyRestsSaysHisLineAndRestsAgain) {
  const OMRect quillby(360, 250, 570, 450);
  const auto picture = [&] {
    theWindow->service();
    return plat::headless::ReadPixels(
        plat::Rect{quillby.left, quillby.top, quillby.right, quillby.bottom});
  };
  // Animations take one step a turn of the window's service: time goes by in turns of 20 ms.
  const auto at = [&](std::uint32_t ms) {
    for (std::uint32_t t = plat::headless::Now(); t < ms; t += 20) {
      plat::headless::SetTime(t);
      theWindow->service();
    }
    plat::headless::SetTime(ms);
    return picture();
  };
  SignInHost host(theWindow, 2340);
  ASSERT_TRUE(host.present());
  EXPECT_FALSE(host.talking());
  // Resting, he changes many times within his twelve seconds' loop (five pictures a second: the
  // loop wakes the game no more often than that).
  std::vector<std::vector<std::uint8_t>> rest;
  for (std::uint32_t ms = 1000; ms <= 13000; ms += 200) rest.push_back(at(ms));
  std::vector<std::vector<std::uint8_t>> kinds = rest;
  std::sort(kinds.begin(), kinds.end());
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  EXPECT_GT(kinds.size(), 10u);
  EXPECT_FALSE(std::all_of(rest[0].begin(), rest[0].end(), [&](std::uint8_t v) {
    return v == rest[0][0];
  })) << "he is drawn";

  // "Let's go!" (1.2 s) with its cheer; then the rest comes back.
  host.say(2345);
  EXPECT_TRUE(host.talking());
  const auto cheering = at(13500);
  EXPECT_EQ(std::count(rest.begin(), rest.end(), cheering), 0) << "a picture of his own";
  at(15000);
  EXPECT_FALSE(host.talking());
  // A line without an animation leaves him as he is; so does a missing resting one.
  host.say(9999);
  EXPECT_FALSE(host.talking());
  EXPECT_FALSE(SignInHost(theWindow, 9999).present());
}

TEST_F(SignInScriptTest, AScriptThatDoesNotCompileIsNotActivated) {
  write("if (\r");
  QSignIn signIn;
  EXPECT_FALSE(signIn.activate(script.c_str()));
  EXPECT_FALSE(plat::headless::MessageBoxes().empty());
}

}  // namespace
