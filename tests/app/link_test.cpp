/*
 * Tests the callback links and the holder that owns them. OMLinkToFct calls a free function and
 * OMLinkToObj calls a member function on an object; each passes its stored data, or the argument
 * given to execute when there is one. The shared fctCalls and the per-target Calls record each
 * argument so the tests can compare call sequences. Copies must call the same target and keep no
 * tie to the original. OMOwnedLink, also used inside OMTask, must survive being handed the link it
 * already holds, and supports replace, clear and release.
 */
#include "app/link.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/owned_link.h"
#include "app/task.h"

namespace {

// Distinct pointer values used only for comparison; nothing ever dereferences them.
const void* const kData = reinterpret_cast<const void*>(0x1234);
const void* const kArg = reinterpret_cast<const void*>(0x5678);

// What a callee was called with; a null entry stands for a call without argument.
struct Calls {
  std::vector<const void*> seen;
};

Calls fctCalls;
void recordFct(const void* value) {
  fctCalls.seen.push_back(value);
}

struct Target {
  void plain() { calls.seen.push_back(nullptr); }
  void withArg(const void* value) { calls.seen.push_back(value); }
  Calls calls;
};

TEST(OMLinkToFct, ExecutePassesDataOrArgument) {
  fctCalls = {};
  const OMLinkToFct link(recordFct, kData);
  link.execute();
  link.execute(kArg);
  EXPECT_EQ(fctCalls.seen, (std::vector<const void*>{kData, kArg}));
}

TEST(OMLinkToFct, NullFunctionDoesNothing) {
  fctCalls = {};
  const OMLinkToFct link(nullptr, kData);
  link.execute();
  link.execute(kArg);
  EXPECT_TRUE(fctCalls.seen.empty());
}

TEST(OMLinkToFct, CopyKeepsFunctionAndDataAndIsIndependent) {
  fctCalls = {};
  OMLinkToFct link(recordFct, kData);
  // The copy is called through the base class, so the virtual copy gives a new object of the same
  // concrete link type, which the caller then owns.
  std::unique_ptr<OMLink> copy(static_cast<const OMLink&>(link).copy());
  ASSERT_NE(dynamic_cast<OMLinkToFct*>(copy.get()), nullptr);
  link.data = kArg;  // a holder writing a value into its own link leaves the copy alone
  copy->execute();
  EXPECT_EQ(fctCalls.seen, (std::vector<const void*>{kData}));
}

TEST(OMLinkToObj, ArgumentlessMemberDropsTheArgument) {
  Target target;
  const OMLinkToObj<Target> link(&target, &Target::plain, kData);
  link.execute();
  link.execute(kArg);
  // A member without a parameter is called without any value, so both calls record nullptr.
  EXPECT_EQ(target.calls.seen, (std::vector<const void*>{nullptr, nullptr}));
}

TEST(OMLinkToObj, MemberWithArgumentGetsDataOrArgument) {
  Target target;
  const OMLinkToObj<Target> link(&target, &Target::withArg, kData);
  link.execute();
  link.execute(kArg);
  EXPECT_EQ(target.calls.seen, (std::vector<const void*>{kData, kArg}));
}

TEST(OMLinkToObj, NullObjectOrMemberDoesNothing) {
  const OMLinkToObj<Target> noObject(nullptr, &Target::withArg, kData);
  noObject.execute();
  noObject.execute(kArg);

  Target target;
  // The cast selects the argumentless member overload so that a null member of that type can be
  // passed.
  const OMLinkToObj<Target> noMember(&target, static_cast<void (Target::*)()>(nullptr), kData);
  noMember.execute();
  noMember.execute(kArg);
  EXPECT_TRUE(target.calls.seen.empty());
}

TEST(OMLinkToObj, CopyCallsTheSameMemberOnTheSameObject) {
  Target target;
  const OMLinkToObj<Target> link(&target, &Target::withArg, kData);
  std::unique_ptr<OMLink> copy(static_cast<const OMLink&>(link).copy());
  ASSERT_NE(dynamic_cast<OMLinkToObj<Target>*>(copy.get()), nullptr);
  EXPECT_EQ(copy->data, kData);
  copy->execute();
  copy->execute(kArg);
  EXPECT_EQ(target.calls.seen, (std::vector<const void*>{kData, kArg}));
}

}  // namespace

// Every hook holds its link through OMOwnedLink; handing a holder the link it already holds must
// keep a live copy (the copy is made before the old link goes).
TEST(OMOwnedLink, HandedItsOwnLinkKeepsWorking) {
  Target target;
  OMOwnedLink held;
  const OMLinkToObj<Target> link(&target, &Target::withArg, kData);
  held.set(&link);
  held.set(held.get());
  ASSERT_TRUE(held);
  held.run();
  EXPECT_EQ(target.calls.seen, (std::vector<const void*>{kData}));
}

TEST(OMOwnedLink, ReplacesClearsAndReleases) {
  Target first, second;
  const OMLinkToObj<Target> toFirst(&first, &Target::plain);
  const OMLinkToObj<Target> toSecond(&second, &Target::plain);
  OMOwnedLink held(&toFirst);
  held.set(&toSecond);
  held.run();
  EXPECT_TRUE(first.calls.seen.empty());
  EXPECT_EQ(second.calls.seen.size(), 1u);

  // release hands the link to the caller and leaves the holder empty; the released link still
  // calls the target it was made for.
  const std::unique_ptr<OMLink> released(held.release());
  EXPECT_FALSE(held);
  held.run();  // nothing held: nothing runs
  released->execute();
  EXPECT_EQ(second.calls.seen.size(), 2u);

  // Setting nullptr clears a held link.
  held.set(&toFirst);
  held.set(nullptr);
  EXPECT_FALSE(held);
}

TEST(OMOwnedLink, ATaskHandedItsOwnLinkStillPerforms) {
  Target target;
  const OMLinkToObj<Target> link(&target, &Target::plain);
  OMTask task(&link, 1);
  // The task is given its own current link, which it must survive just as the holder does.
  task.performSetLink(task.performGetLink());
  task.perform();
  EXPECT_EQ(target.calls.seen.size(), 1u);
}
