/*
 * Exercises OMScriptableObject through Counter, which has one data property, one named method, one
 * unnamed default method and one event, and is registered by counterRecord so it can be made by
 * name. The tests check that each property kind answers only its own calls and that the first
 * declared property of a name shadows later ones. They also check parameter queuing, creation from
 * parameter lists or a split command line, when the class's born handler runs, and that a sync
 * callback fires once. argsSeen is static, so every method clears or replaces it before recording.
 */
#include "script/scriptable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Sob = OMScriptableObject;
// Ends the variadic parameter lists given to create and sobPlay.
const char* const kEnd = OMScriptableObject::kOMEndOfParameters;

// A small scriptable class: a number as data, a method that reads its parameters, an event.
class Counter : public OMScriptableObject {
 public:
  static std::vector<std::string> argsSeen;
  int value = 0;
  std::vector<std::string> madeWith;

  static OMScriptableObject* make() {
    auto* c = new Counter;
    // Reads three parameters whatever was passed; those past the end come back empty.
    for (int i = 0; i < 3; ++i) c->madeWith.push_back(nextParameter());
    return c;
  }
  // A copy starts fresh and does not carry the value over.
  OMScriptableObject* copy() const override { return new Counter; }
  void sobAssignProperties() override {
    const OMLinkToObj<Counter> set(this, &Counter::setValue), get(this, &Counter::getValue);
    sobAddDataProperty("value", &set, &get);
    const OMLinkToObj<Counter> step(this, &Counter::step);
    sobAddMethodProperty("step", &step);
    const OMLinkToObj<Counter> other(this, &Counter::other);
    sobAddMethodProperty(&other);
    sobAddEventProperty("changed");
  }
  void setValue(const void* text) { value = std::atoi(static_cast<const char*>(text)); }
  void getValue(const void* buffer) {
    std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 256, "%d", value);
  }
  void step() {
    argsSeen.clear();
    // Always reads two parameters and adds the first to value; e.g. 41 plus 5 gives 46.
    for (int i = 0; i < 2; ++i) argsSeen.push_back(nextParameter());
    value += std::atoi(argsSeen[0].c_str());
  }
  void other() { argsSeen = {"default"}; }
};
std::vector<std::string> Counter::argsSeen;

OMSR counterRecord("Counter", Counter::make);

struct Flag {
  int hits = 0;
  void hit() { ++hits; }
};

TEST(ScriptableObject, PropertiesOfEachKindAnswerOnlyForTheirKind) {
  Counter c;
  c.sobAssignProperties();
  EXPECT_EQ(c.sobSet("value", "41"), 1);
  EXPECT_STREQ(c.sobGet("value"), "41");
  EXPECT_EQ(c.sobSet("step", "1"), 0);     // a method takes no value
  EXPECT_EQ(c.sobSet("changed", "1"), 0);  // nor does an event
  EXPECT_EQ(c.sobGet("step"), nullptr);
  EXPECT_EQ(c.sobGet("nothing"), nullptr);
  // A null text is refused with 0.
  EXPECT_EQ(c.sobSet("value", static_cast<const char*>(nullptr)), 0);

  EXPECT_EQ(c.sobPlay("step", "5", kEnd), 1);
  EXPECT_EQ(c.value, 46);
  EXPECT_EQ(Counter::argsSeen, (std::vector<std::string>{"5", ""}));  // past the end: ""
  EXPECT_EQ(c.sobPlay(Sob::sobDefaultMethod, kEnd), 1);
  // Playing a data property is refused.
  EXPECT_EQ(c.sobPlay("value", kEnd), 0);

  Flag flag;
  const OMLinkToObj<Flag> handler(&flag, &Flag::hit);
  EXPECT_EQ(c.sobPass("changed"), 0);  // no handler yet
  // An event takes a link as its handler; setting a null link clears it, and pass then returns 0.
  EXPECT_EQ(c.sobSet("changed", &handler), 1);
  EXPECT_EQ(c.sobSet("value", &handler), 0);  // only events take handlers
  EXPECT_EQ(c.sobPass("changed"), 1);
  EXPECT_EQ(flag.hits, 1);
  EXPECT_EQ(c.sobSet("changed", static_cast<const OMLink*>(nullptr)), 1);
  EXPECT_EQ(c.sobPass("changed"), 0);
}

TEST(ScriptableObject, TheFirstDeclaredPropertyOfANameWins) {
  Counter c;
  c.sobAssignProperties();
  struct Shadow {
    void get(const void* buffer) {
      std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 256, "shadow");
    }
  } shadow;
  const OMLinkToObj<Shadow> get(&shadow, &Shadow::get);
  // Declared after the existing value property, this getter stays hidden until the first one is
  // removed.
  c.sobAddDataProperty("value", nullptr, &get);
  c.sobSet("value", "7");
  EXPECT_STREQ(c.sobGet("value"), "7");
  c.sobRemoveProperty("value");  // only the first goes
  EXPECT_STREQ(c.sobGet("value"), "shadow");
  EXPECT_EQ(c.sobSet("value", "8"), 0);  // the second has no setter
}

TEST(ScriptableObject, PlayWithOnlyTheEndMarkerKeepsEarlierParameters) {
  Counter c;
  c.sobAssignProperties();
  // Parameters queued here survive a play with only the end marker, so step reads 3 and x and
  // value goes from 0 to 3.
  Sob::resetParameters();
  Sob::addParameter("3");
  Sob::addParameter("x");
  EXPECT_EQ(c.sobPlay("step", kEnd), 1);
  EXPECT_EQ(Counter::argsSeen, (std::vector<std::string>{"3", "x"}));
  EXPECT_EQ(c.value, 3);
}

TEST(ScriptableObject, CreateByClassNameReadsParametersAndDeclaresProperties) {
  std::unique_ptr<Sob> made(Sob::create("Counter", "a", "b", kEnd));
  ASSERT_NE(made, nullptr);
  auto* c = static_cast<Counter*>(made.get());
  // Two parameters were given, so the third read comes back empty.
  EXPECT_EQ(c->madeWith, (std::vector<std::string>{"a", "b", ""}));
  EXPECT_STREQ(c->sobClassName(), "Counter");
  EXPECT_EQ(c->sobSet("value", "2"), 1);
  EXPECT_EQ(Sob::create("Nobody", kEnd), nullptr);
  EXPECT_EQ(Sob::create(nullptr, kEnd), nullptr);
  EXPECT_TRUE(Sob::isXtor("Counter"));
  EXPECT_TRUE(Sob::isXtor("Counter"));  // the cached answer
  // Class names match case-sensitively.
  EXPECT_FALSE(Sob::isXtor("counter"));
}

TEST(ScriptableObject, CommandLinesSplitAtBlanksWithQuotedPartsWhole) {
  struct Case {
    const char* line;
    std::vector<std::string> expected;
  };
  // A double blank yields an empty part between its words, and an unclosed quote runs to the end
  // of the line.
  const Case cases[] = {
      {R"(1 2 3 4 5 "big words" 7)", {"1", "2", "3", "4", "5", "big words", "7"}},
      {"a  b", {"a", "", "b"}},
      {R"(x "last part")", {"x", "last part"}},
      {R"("only")", {"only"}},
      {R"(a "open quote)", {"a", "open quote"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Sob> made(Sob::createFromCommandLine("Counter", c.line));
    ASSERT_NE(made, nullptr);
    Sob::prepareParameters();
    std::vector<std::string> got;
    for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(Sob::nextParameter());
    // After the expected parts, one more read must give an empty string.
    EXPECT_EQ(got, c.expected) << c.line;
    EXPECT_STREQ(Sob::nextParameter(), "") << c.line;
  }
  EXPECT_EQ(Sob::createFromCommandLine("Counter", nullptr), nullptr);
  const std::string longLine(1000, 'y');
  std::unique_ptr<Sob> made(Sob::createFromCommandLine("Counter", longLine.c_str()));
  // A 1000-character line stays one unbroken parameter.
  EXPECT_EQ(static_cast<Counter*>(made.get())->madeWith[0], longLine);
}

TEST(ScriptableObject, ClonesAndObjectsBornInCodeRunTheClassBornHandler) {
  Flag born;
  const OMLinkToObj<Flag> handler(&born, &Flag::hit);
  EXPECT_EQ(Sob::setBornHandler("Nobody", &handler), 0);
  ASSERT_EQ(Sob::setBornHandler("Counter", &handler), 1);

  std::unique_ptr<Sob> original(Sob::create("Counter", kEnd));
  EXPECT_EQ(born.hits, 0);  // creation by a script does not run it
  original->sobSet("value", "9");
  Counter clone;
  // Cloning runs the handler, makes the clone the newborn and gives it the class name.
  original->sobClone(&clone);
  EXPECT_EQ(born.hits, 1);
  EXPECT_EQ(Sob::getNewborn(), &clone);
  EXPECT_STREQ(clone.sobClassName(), "Counter");

  Counter inCode;
  // sobBorn on an object built directly names it, declares its properties and runs the handler; a
  // second call on the named object does nothing.
  inCode.sobBorn("Counter");
  EXPECT_EQ(born.hits, 2);
  EXPECT_EQ(Sob::getNewborn(), &inCode);
  EXPECT_EQ(inCode.sobSet("value", "4"), 1);  // its properties were declared
  inCode.sobBorn("Counter");                  // already named: nothing more
  EXPECT_EQ(born.hits, 2);
  // Clears the class handler so that no later test reaches this local Flag after it is gone.
  Sob::setBornHandler("Counter", nullptr);
}

TEST(ScriptableObject, SyncDoneRunsTheWaitingCallbackOnce) {
  Counter c;
  Flag done;
  const OMLinkToObj<Flag> resume(&done, &Flag::hit);
  c.sobSetSyncLink(&resume);
  c.sobSyncDone();
  // The second call finds the link already cleared and runs nothing.
  c.sobSyncDone();
  EXPECT_EQ(done.hits, 1);
  EXPECT_EQ(c.sobGetSyncLink(), nullptr);
}

}  // namespace
