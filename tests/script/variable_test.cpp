#include "script/variable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/expression.h"
#include "script/heap.h"
#include "script/probe.h"

namespace {

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    heap().kill();
    heap().init();
  }
  void TearDown() override { heap().kill(); }
  static YHeap& heap() { return YHeap::store(); }

  // The variable standing for one parameter text, as the compiler makes it.
  static YVariable* term(const char* text) {
    int error = 0;
    const int at = YAttach(text, static_cast<int>(std::strlen(text)), error);
    EXPECT_EQ(error, 0) << text;
    return heap()[at];
  }
  static std::string eval(const char* text) {
    YVariable* v = term(text);
    return v ? v->value() : "<none>";
  }
  static void let(const char* name, const char* value) { term(name)->set(value, -1); }
};

TEST_F(Store, ExpressionsGiveTheValuesOfTheLanguage) {
  let("a", "10");
  let("b", "2");
  let("c", "3");
  let("s", "abcdef");
  let("i", "2");
  let("word", "\"5\"");
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"hello", "hello"},  // an unassigned name stands for itself
      {"007", "007"},      // a literal keeps its text
      {"\"quoted text\"", "quoted text"},
      {"10/4", "2.5"},
      {"7\\2", "3"},
      {"-7%2", "-1"},  // 0 - (7 % 2)
      {"\"a\"+\"b\"", "ab"},
      {"1+\"x\"", "1x"},
      {"`5+1", "51"},
      {"5+1", "6"},
      {"\"lo\"@\"hello\"", "4"},
      {"\"z\"@\"hello\"", "0"},
      {"a-b+c", "11"},  // (a-b)+c: left to right
      {"a-b*c", "4"},
      {"1<2+5", "6"},  // comparison and addition share the lowest level
      // Every operator of the higher level binds before + and -, on either side.
      {"1+2^3", "9"},
      {"2^3-1", "7"},
      {"1+\"lo\"@\"hello\"", "5"},
      {"\"lo\"@\"hello\"-1", "3"},
      {"9-7%2", "8"},
      {"7%2+1", "2"},
      {"2+7\\2", "5"},
      {"7\\2-1", "2"},
      {"5-3!4", "5"},
      {"3!4+5", "5"},
      {"-3+5", "2"},
      {"(a-b)*c", "24"},
      {"2^10", "1024"},
      {"3!4", "0"},
      {"~hello", "5"},
      {"~s", "6"},
      {"\"abc\"<\"abd\"", "1"},
      {"2<10", "1"},          // numbers compare as numbers
      {"\"2\"<\"10\"", "0"},  // texts by character codes
      {"a=10", "1"},
      {"a#10", "0"},
      {"\"ab\"=\"ab\"", "1"},
      {"s|2|3", "bcd"},
      {"s|5", "ef"},
      {"s||2", "ef"},
      {"s|9|2", ""},
      {"s|0|2", "ab"},
      {"s||9", "abcdef"},
      {"list.i", "list.2"},       // an element not yet assigned names itself
      {"word+1", "51"},           // a quoted number is text
      {"3000000000+0", "3e+09"},  // out of integer range stays real
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
}

TEST_F(Store, LiteralsAreClassifiedAndReduced) {
  const struct {
    const char* text;
    YType type;
    const char* value;
  } cases[] = {
      {"007", kYInteger, "007"},
      {"3.0", kYInteger, "3.0"},
      {"12345678901", kYReal, "12345678901"},  // 11 characters: stays real
      {"2.5", kYReal, "2.5"},
      {"'hi'", kYText, "hi"},
  };
  for (const auto& c : cases) {
    YVariable* v = term(c.text);
    EXPECT_EQ(v->form, kYLiteral) << c.text;
    EXPECT_EQ(v->type, c.type) << c.text;
    EXPECT_EQ(v->value(), c.value) << c.text;
  }
  EXPECT_EQ(term("007")->integer(), 7);
  EXPECT_EQ(term("list.3")->form, kYName);  // an element written directly is a plain name
  EXPECT_EQ(term("list.i")->form, kYIndexed);
  EXPECT_EQ(term("s|1|2")->form, kYSlice);
  const std::string digit = eval("?");
  ASSERT_EQ(digit.size(), 1u);
  EXPECT_TRUE(digit[0] >= '0' && digit[0] <= '9');
}

TEST_F(Store, FailingExpressionsGiveTheirOwnTextAndTheErrorCode) {
  let("t", "text");
  const struct {
    const char* text;
    int error;
  } cases[] = {
      {"1/0", kYErrBadDivide}, {"7\\0", kYErrDivideByZero},   {"7%0", kYErrDivideByZero},
      {"t-1", kYErrNaN},       {"(0-8)^0.5", kYErrBadDivide}, {"10^400", kYErrBadDivide},
      {"t*2", kYErrNaN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eval(c.text), c.text);
    EXPECT_EQ(YLastError(), c.error) << c.text;
  }
  let("long", std::string(100, 'x').c_str());
  EXPECT_EQ(eval("long+long"), "long+long");
  EXPECT_EQ(YLastError(), kYErrTooLong);
  EXPECT_EQ(eval("1+1"), "2");
  EXPECT_EQ(YLastError(), 0);  // the next evaluation clears it
}

TEST_F(Store, CompileErrorsOfExpressions) {
  const struct {
    const char* text;
    int error;
  } cases[] = {
      {"5+-3", 3}, {"(1+2", 1}, {"1+2)", 1}, {"\"open", 1},
      {"()", 3},   {"a`b", 3},  {"1+", 3},   {"(a)b", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(YPolishExpression(c.text, static_cast<int>(std::strlen(c.text))).error, c.error)
        << c.text;
  EXPECT_EQ(YPolishExpression("", 0).error, 2);
  const std::string tooLong(128, '1');
  EXPECT_EQ(YPolishExpression(tooLong.c_str(), 128).error, 2);
  EXPECT_EQ(YPolishExpression(tooLong.c_str(), 127).error, 0);
}

TEST_F(Store, IdenticalExpressionTextsShareOneVariable) {
  EXPECT_EQ(term("a+1"), term("a+1"));
  EXPECT_NE(term("a+1"), term("a+2"));
  EXPECT_EQ(term("x"), term("x"));
}

TEST_F(Store, DollarEvaluatesTextAndStopsOnSelfReference) {
  let("e", "'2*3'");
  EXPECT_EQ(eval("$e+1"), "7");
  let("loop", "'$loop'");
  eval("$loop");  // must end
  EXPECT_NE(YLastError(), 0);
}

TEST_F(Store, OnlyNamesTakeValuesAndReferencesRefuseText) {
  YVariable* literal = term("5");
  literal->set("6", -1);
  EXPECT_EQ(literal->value(), "5");
  YVariable* ref = term("r");
  ref->binding = kYReference;
  ref->set("text", -1);
  EXPECT_EQ(ref->value(), "r");
  YVariable* n = term("n");
  n->set("2.50", -1);
  EXPECT_EQ(n->type, kYReal);
  EXPECT_DOUBLE_EQ(n->number(), 2.5);
  n->set("2.5", -1);
  EXPECT_EQ(n->integer(), 2);  // an exact half rounds down
  n->set("2.51", -1);
  EXPECT_EQ(n->integer(), 3);
  n->set(nullptr, -2);
  EXPECT_EQ(n->type, kYNone);
  EXPECT_EQ(n->value(), "n");
}

TEST_F(Store, ObjectsAreOwnedCopiedSharedAndDroppedWithoutDangling) {
  Probe::alive = 0;
  YVariable* a = term("a");
  a->set(new Probe, true);
  YVariable* b = term("b");
  b->set(*a);  // two ordinary variables: b gets its own copy
  EXPECT_EQ(Probe::alive, 2);
  EXPECT_NE(a->object(), b->object());

  YVariable* r = term("r");
  r->binding = kYReference;
  r->set(*a);  // a reference shares
  EXPECT_EQ(r->object(), a->object());
  heap()[YHeap::kReceiver]->set(*a);  // predefined: same object, the source's name as text
  EXPECT_EQ(heap()[YHeap::kReceiver]->object(), a->object());
  EXPECT_EQ(*heap()[YHeap::kReceiver]->text, "a");

  // Reading objects in expressions neither copies nor destroys them.
  EXPECT_EQ(eval("a=b"), "0");
  EXPECT_EQ(Probe::alive, 2);

  a->clear();  // destroys a's object; nobody keeps pointing at it
  EXPECT_EQ(Probe::alive, 1);
  EXPECT_EQ(r->object(), nullptr);
  EXPECT_EQ(heap()[YHeap::kReceiver]->object(), nullptr);
  heap().dropTrinkets();
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Store, ListElementsAreClonedAndCleared) {
  const int list = heap().pile("list", 4, static_cast<const char*>(nullptr));
  const int first = heap().clone(list);
  heap()[first]->set("one", -1);
  let("list.3", "taken");
  heap().clone(list);                    // list.2
  const int third = heap().clone(list);  // list.3 is taken: list.4
  EXPECT_EQ(*heap()[third]->name, "list.4");
  let("i", "1");
  EXPECT_EQ(eval("list.i"), "one");
  heap().unClone(list);
  EXPECT_EQ(eval("list.1"), "list.1");
}

TEST_F(Store, RecordsRoundTripAndShortOrBadRecordsAreRefused) {
  let("n", "42");
  let("t", "hello");
  term("a+b*2");
  term("s|2|3");
  std::string data;
  heap().save(data);
  const int saved = heap().used();
  std::vector<std::string> values;
  for (int i = 3; i < saved; ++i) values.push_back(heap()[i]->value());
  let("n", "0");

  heap().kill();
  heap().init();
  std::size_t pos = 0;
  while (pos < data.size()) {
    auto v = std::make_unique<YVariable>();
    ASSERT_TRUE(v->readFrom(data, pos));
    heap().append(std::move(v));
  }
  ASSERT_EQ(heap().used(), saved);
  for (int i = 3; i < saved; ++i) EXPECT_EQ(heap()[i]->value(), values[i - 3]);

  std::string one;
  heap()[3]->writeTo(one);
  for (std::size_t cut = 0; cut < one.size(); ++cut) {
    YVariable v;
    std::size_t at = 0;
    EXPECT_FALSE(v.readFrom(one.substr(0, cut), at)) << cut;
  }
  std::string badForm = one;
  badForm[0] = 5;  // unclassified
  YVariable v;
  std::size_t at = 0;
  EXPECT_FALSE(v.readFrom(badForm, at));
}

TEST_F(Store, ExpressionsOfExpressionsFinishInBoundedWork) {
  // As a damaged precompiled file can make them: each level adds the level below to itself.
  int below = heap().pile("1", 1, static_cast<const char*>(nullptr));
  for (int k = 0; k < 60; ++k) {
    const std::string name = "e" + std::to_string(k);
    const int at = heap().pile(name.c_str(), static_cast<int>(name.size()), kYExpression);
    heap()[at]->text = "s+tt";
    heap()[at]->parts = {static_cast<std::int16_t>(below), static_cast<std::int16_t>(below)};
    below = at;
  }
  EXPECT_EQ(heap()[below]->value(), "e59");  // gives up: its own text
  EXPECT_NE(YLastError(), 0);
  EXPECT_EQ(eval("2+2"), "4");  // and the next reading starts afresh
}

}  // namespace
