#include "app/link.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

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
