/*
 * Checks the input script reader and the feed that replays its events into the message queue.
 * Parse tests cover every event kind, comments and modifiers, errors of the form "line N: reason",
 * times that go back, paths that are not plain files, and the round trip between characters and
 * key names. InputFeedTest makes a focused frame that accepts double clicks and steps the headless
 * clock with run(). Its TearDown clears the loaded events, empties the hooks and stops any
 * recording, so nothing carries into the next test. Recording turns live headless input into
 * script lines that parse back to the same events.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/input_feed.h"
#include "platform/messages.h"
#include "support/headless.h"

using namespace plat;
using plat::script::InputEvent;
using K = InputEvent::Kind;

namespace {

// Fails the current test with the reader's message if parsing refuses, and returns whatever events
// were produced.
std::vector<InputEvent> parse(const std::string& text) {
  std::vector<InputEvent> events;
  std::string error;
  EXPECT_TRUE(script::ParseInputScript(text, &events, &error)) << error;
  return events;
}

TEST(InputScript, ReadsEveryKindOfLineWithCommentsAndModifiers) {
  const auto e = parse(
      "# a whole-line comment\n"
      "\n"
      "0 click 10 20   # trailing comment\n"
      "5 dclick -1 7\r\n"
      "10 down 1 2\n"
      "10 up 3 4\n"
      "20 move 5 6\n"
      "30 key Ctrl-Alt-F12\n"
      "31 key A\n"
      "32 key PageDown\n"
      "40 type ab# c \n"
      "50 button 37\n"
      "60 shot out/frame 1.png\n"
      "70 screen S_Trans\n"
      "80 quit\n");
  ASSERT_EQ(e.size(), 13u);
  EXPECT_EQ(e[0].kind, K::Click);
  EXPECT_EQ(e[0].x, 10);
  EXPECT_EQ(e[0].y, 20);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, K::DoubleClick);
  // Negative coordinates are accepted, and that line's \r\n ending reads like a plain \n.
  EXPECT_EQ(e[1].x, -1);
  EXPECT_EQ(e[5].kind, K::Key);
  // F12 is the twelfth function key, VK_F1 + 11, with Ctrl and Alt taken from the prefixes.
  EXPECT_EQ(e[5].virtualKey, VK_F1 + 11);
  EXPECT_TRUE(e[5].control && e[5].alt && !e[5].shift);
  EXPECT_EQ(e[6].virtualKey, 'A');
  // An upper-case letter sets shift.
  EXPECT_TRUE(e[6].shift);
  EXPECT_EQ(e[7].virtualKey, VK_NEXT);
  // Typed text keeps "#" and its spaces: it is the rest of the line.
  EXPECT_EQ(e[8].text, "ab# c ");
  EXPECT_EQ(e[9].value, 37);
  // The file name is also the rest of the line, its space included.
  EXPECT_EQ(e[10].text, "out/frame 1.png");
  EXPECT_EQ(e[11].text, "S_Trans");
  EXPECT_EQ(e[12].kind, K::Quit);
  EXPECT_EQ(e[12].ms, 80u);
}

TEST(InputScript, RefusesMalformedLinesNamingTheLine) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"click 1 2", "a time in milliseconds comes first"},
      {"-5 click 1 2", "a time in milliseconds comes first"},
      {"10", "an event follows the time"},
      {"10 jump", "unknown event \"jump\""},
      {"10 click 1", "click wants X Y"},
      {"10 move 1 2 3", "move wants X Y"},
      {"10 up x 2", "up wants X Y"},
      {"10 key Escape", "no key is named \"Escape\""},
      {"10 key F13", "no key is named \"F13\""},
      {"10 key Ctrl-", "no key is named \"Ctrl-\""},
      {"10 key a b", "no key is named \"a\""},
      {"10 type", "type wants text"},
      {"10 type caf\xc3\xa9", "no key types"},
      {"10 button", "button wants a number"},
      {"10 button ok", "button wants a number"},
      {"10 shot", "shot wants a file"},
      {"10 screen  # none", "screen wants a name"},
      {"10 quit now", "quit takes nothing more"},
  };
  for (const auto& c : cases) {
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_FALSE(script::ParseInputScript("0 move 1 1\n# fine\n" + std::string(c.line) + "\n",
                                          &events, &error))
        << c.line;
    // rfind starting at position 0 finds the text only as a prefix.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
  }
}

TEST(InputScript, RefusesTimeThatGoesBack) {
  std::vector<InputEvent> events;
  std::string error;
  // Only a decrease is refused; equal times, as in "10 down" and "10 up" above, parse.
  EXPECT_FALSE(script::ParseInputScript("100 move 1 1\n99 move 2 2\n", &events, &error));
  EXPECT_EQ(error, "line 2: the time goes back");
}

TEST(InputScript, OnlyAPlainFileIsReadAsAScript) {
  const std::string folder = testing::TempDir() + "input_script_folder";
  const std::string fifo = testing::TempDir() + "input_script_fifo";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // read as a file, it would wait for a writer
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {folder, "is not a plain file"},
      {fifo, "is not a plain file"},
      {testing::TempDir() + "no_such_script", "is missing"},
  };
  for (const auto& c : cases) {
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_FALSE(script::ReadInputScript(c.path, &events, &error)) << c.path;
    EXPECT_EQ(error, "cannot read " + c.path + ": it " + c.reason);
  }
  std::filesystem::remove(fifo);
  std::filesystem::remove(folder);
}

TEST(InputScript, EveryPrintableCharacterHasAKeyWhoseNameReadsBack) {
  // Covers '!' to '~', every printable character but space.
  for (char c = '!'; c < 127; ++c) {
    int vk = 0;
    bool shift = false;
    ASSERT_TRUE(script::KeyForCharacter(c, &vk, &shift)) << c;
    const std::string name = script::KeyName(vk, shift);
    EXPECT_EQ(name, std::string(1, c));
    const auto e = parse("0 key " + name + "\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].virtualKey, vk);
    EXPECT_EQ(e[0].shift, shift);
  }
  // Esc is the name written for the escape key, while the parser refuses the longer "Escape".
  EXPECT_EQ(script::KeyName(VK_ESCAPE, false), "Esc");
  EXPECT_EQ(script::KeyName(VK_F1 + 4, false), "F5");
}

LRESULT quietProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

class InputFeedTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // CS_DBLCLKS lets a second quick press become WM_LBUTTONDBLCLK, which the timing test expects.
    RegisterClass({"Frame", CS_DBLCLKS, quietProc, 0, nullptr});
    frame = CreateWindow("Frame", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0);
    // Focus on the frame sends the scripted key messages to it.
    SetFocus(frame);
  }
  void TearDown() override {
    feed::Clear();
    feed::SetHooks({});
    feed::StopRecording();
    HeadlessTest::TearDown();
  }
  struct Seen {
    UINT message;
    std::uint32_t time;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Runs the loop's way of waiting (no flush) until the clock passes untilMs.
  std::vector<Seen> run(std::uint32_t untilMs) {
    // Loops until headless::Now() passes untilMs; an empty queue just polls again.
    std::vector<Seen> seen;
    MSG m;
    while (headless::Now() <= untilMs) {
      if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) continue;
      TranslateMessage(&m);
      // Paint messages are dispatched so the window validates them; they, activation and cursor
      // messages are left out of the result.
      if (m.message == WM_PAINT) DispatchMessage(&m);
      if (m.message != WM_PAINT && m.message != WM_ACTIVATEAPP && m.message != WM_SETCURSOR)
        seen.push_back({m.message, m.time, m.wParam, m.lParam});
    }
    return seen;
  }
  HWND frame = 0;
};

TEST_F(InputFeedTest, EventsArriveExactlyAtTheirTimesEvenBetweenTicks) {
  feed::Load(parse("7 click 10 10\n250 key Ctrl-a\n1001 dclick 5 5\n1003 quit\n"));
  const auto seen = run(1100);
  std::vector<std::pair<UINT, std::uint32_t>> got;
  for (const Seen& s : seen)
    if (s.message != WM_MOUSEMOVE && s.message != WM_KEYUP) got.push_back({s.message, s.time});
  // Ctrl-a gives two key downs, Ctrl and then A, plus one character; the double click gives a
  // press, a release, a double-click message and a release.
  const std::vector<std::pair<UINT, std::uint32_t>> want = {
      {WM_LBUTTONDOWN, 7},  {WM_LBUTTONUP, 7},      {WM_KEYDOWN, 250},    {WM_KEYDOWN, 250},
      {WM_CHAR, 250},       {WM_LBUTTONDOWN, 1001}, {WM_LBUTTONUP, 1001}, {WM_LBUTTONDBLCLK, 1001},
      {WM_LBUTTONUP, 1001}, {WM_CLOSE, 1003}};
  EXPECT_EQ(got, want);
  // Ctrl-a types the control character 1.
  for (const Seen& s : seen)
    if (s.message == WM_CHAR) {
      EXPECT_EQ(s.wParam, 1u);
    }
}

TEST_F(InputFeedTest, AFlushOfInputDoesNotSwallowDueEvents) {
  feed::Load(parse("0 key x\n"));
  MSG m;
  // The flush removes every queued key message before the loop runs, and the event due at 0 must
  // still arrive afterwards.
  while (PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {
  }
  const auto seen = run(20);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].message, WM_KEYDOWN);
  // The letter x is sent as the virtual key 'X'.
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>('X'));
}

TEST_F(InputFeedTest, ButtonsAndScreensAskTheLayersAbove) {
  std::vector<int> asked;
  int endedWith = 0;
  feed::Hooks hooks;
  // Only button 4 has a place on screen, at (300, 200); any other value is reported missing.
  hooks.findButton = [&](int value, Point* at) {
    asked.push_back(value);
    if (value != 4) return false;
    *at = {300, 200};
    return true;
  };
  hooks.currentScreen = [] { return std::string("Sorter"); };
  hooks.endRun = [&](int status) { endedWith = status; };
  feed::SetHooks(hooks);
  feed::Load(parse("10 button 4\n20 button 9\n30 screen Sorter\n40 screen Labeler\n50 quit\n"));
  testing::internal::CaptureStderr();
  const auto seen = run(100);
  const std::string err = testing::internal::GetCapturedStderr();
  // The lookup ran for both buttons, and the missing button 9 did not stop the run, since the
  // later screen check still reported.
  EXPECT_EQ(asked, (std::vector<int>{4, 9}));
  EXPECT_NE(err.find("input: no button 9\n"), std::string::npos) << err;
  EXPECT_NE(err.find("the screen is Sorter, not Labeler"), std::string::npos) << err;
  // The failed screen check ends the run with status 3, and the quit at 50 never posts WM_CLOSE.
  EXPECT_EQ(endedWith, 3);
  int downs = 0;
  for (const Seen& s : seen) {
    downs += s.message == WM_LBUTTONDOWN;
    EXPECT_NE(s.message, WM_CLOSE) << "events after a failed screen check still ran";
  }
  EXPECT_EQ(downs, 1);
  for (const Seen& s : seen)
    if (s.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(s.lParam, MAKELPARAM(300, 200));
    }
}

TEST_F(InputFeedTest, ARecordingThatTakesNothingIsRefusedAtTheStart) {
  // Opening /dev/full works while writes to it fail, so the recorder must try a write when it
  // starts; a path inside a folder that does not exist is refused as well.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  EXPECT_FALSE(feed::StartRecording("/dev/full"));
  EXPECT_FALSE(feed::StartRecording(testing::TempDir() + "no/such/folder/rec.txt"));
}

TEST_F(InputFeedTest, ARecordedSessionReadsBackAsTheSameInput) {
  const std::string path = testing::TempDir() + "recorded_session.txt";
  ASSERT_TRUE(feed::StartRecording(path));
  // With auto-advance off, the clock stays where SetTime puts it, so each recorded time is exact.
  headless::SetAutoAdvance(false);
  headless::SetTime(120);
  headless::MouseMove(3, 4);
  headless::MouseDown(3, 4);
  headless::SetTime(180);
  headless::MouseUp(5, 6);
  headless::SetTime(300);
  // Modifier keys get no lines of their own: shift with Q is written as "key Q", and Ctrl with F2
  // as "Ctrl-F2".
  headless::KeyDown(VK_SHIFT);
  headless::KeyPress('Q');
  headless::KeyUp(VK_SHIFT);
  headless::KeyDown(VK_CONTROL);
  headless::KeyPress(VK_F1 + 1);
  headless::KeyUp(VK_CONTROL);
  headless::SetTime(400);
  // Closing the window is recorded as quit.
  headless::Close();
  feed::StopRecording();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "# recorded input: <ms> EVENT, replay with --input\n"
            "120 move 3 4\n120 down 3 4\n180 up 5 6\n300 key Q\n300 key Ctrl-F2\n400 quit\n");
  // The recorded text parses back, header comment and all, with the shift and control states
  // restored.
  const auto events = parse(text.str());
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[3].virtualKey, 'Q');
  EXPECT_TRUE(events[3].shift);
  EXPECT_TRUE(events[4].control);
  std::remove(path.c_str());
}

}  // namespace

namespace {

TEST(InputScript, AMenuLineNamesAPathOfItemTexts) {
  // The path keeps its inner space, while the trailing comment is dropped.
  const auto e = parse("5 menu Quillby/Full screen  # the grown-ups' menu\n");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, K::Menu);
  EXPECT_EQ(e[0].text, "Quillby/Full screen");
  std::vector<InputEvent> events;
  std::string error;
  // A line with only a comment after "menu" counts as having no path.
  EXPECT_FALSE(script::ParseInputScript("5 menu # nothing\n", &events, &error));
  EXPECT_EQ(error, "line 1: menu wants a path of item texts");
}

}  // namespace
