// The exchange between the sign-in screen and its script.

#include "signin/sign_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/link.h"
#include "platform/constants.h"
#include "platform/headless.h"
#include "signin/sign_in_screen.h"
#include "support/headless.h"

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

TEST_F(SignInExchangeTest, EachDataObjectReadsTheRosterFromItsStartAndThenEmptyText) {
  QSignIn signIn;
  signIn.addListEntry("Anna");
  signIn.addListEntry("Mary Jo");
  OMScriptableObject* data = OMScriptableObject::create("QSignInData");
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(data->sobGet("nextEntry"), "Anna");
  EXPECT_STREQ(data->sobGet("nextEntry"), "Mary Jo");
  EXPECT_STREQ(data->sobGet("nextEntry"), "");
  EXPECT_STREQ(data->sobGet("nextEntry"), "");
  data->sobPlay("addListEntry", "Ben");
  OMScriptableObject* second = OMScriptableObject::create("QSignInData");
  EXPECT_STREQ(second->sobGet("nextEntry"), "Anna");
  EXPECT_STREQ(data->sobGet("nextEntry"), "Ben");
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
  EXPECT_STREQ(data->sobGet("nextDeletedEntry"), "Ben");
  signIn->scriptDone();
  EXPECT_EQ(reported, (std::vector<std::string>{"Ben", "Anna"}));
  EXPECT_EQ(deletedBeforeDone, 2u);
  EXPECT_EQ(doneWith, 1);
  EXPECT_EQ(signIn->getSelectedEntry(), "Cat");
  delete signIn;  // reported already: not again
  EXPECT_EQ(reported.size(), 2u);
  // The data object keeps the exchange alive; once it goes, a new sign-in starts empty.
  EXPECT_STREQ(data->sobGet("selectedEntry"), "Cat");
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
