#include "signin/roster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A file's records with one spare, as the score keeping holds them.
struct Fixture {
  std::vector<PlayerRecord> file;
  roster::Records records;

  explicit Fixture(const std::vector<std::string>& names) : file(names.size() + 1) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::strncpy(file[i].name, names[i].c_str(), kNameSize - 1);
      file[i].activities[kSorter].level = static_cast<int>(i) + 1;  // tells the records apart
    }
    records = {[this](int i) -> PlayerRecord& { return file[static_cast<std::size_t>(i)]; },
               static_cast<int>(names.size()), static_cast<int>(file.size())};
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int i = 0; i < records.count; ++i)
      out.emplace_back(file[static_cast<std::size_t>(i)].name);
    return out;
  }
};

TEST(Roster, ShowsLongAndUnprintableNamesCutAndWithAPlaceholder) {
  EXPECT_EQ(roster::ShownName("Ben"), "Ben");
  EXPECT_EQ(roster::ShownName("Maximilian Alexander"), "Maximilian Alex");
  EXPECT_EQ(roster::ShownName("Zo\xc3\xab"), "Zo??");
  EXPECT_EQ(roster::ShownName("a\tb"), "a?b");
  EXPECT_EQ(roster::ShownName(""), "?");  // an empty name would end the board's list
}

TEST(Roster, DeletingTwoThenChoosingFindsTheChosenInTheShortenedRecords) {
  Fixture f({"Anna", "Ben", "Cat", "Dan"});
  roster::Remove(f.records, "Ben");
  roster::Remove(f.records, "Anna");
  EXPECT_EQ(f.names(), (std::vector<std::string>{"Cat", "Dan"}));
  EXPECT_EQ(roster::Choose(f.records, "Dan", false), 1);
  EXPECT_EQ(f.file[1].activities[kSorter].level, 4);  // Dan's own progress moved with him
  roster::Remove(f.records, "Nobody");
  EXPECT_EQ(f.records.count, 2);
}

TEST(Roster, ANewPlayerGetsAFreshRecordAfterTheLastOne) {
  Fixture f({"Anna", "Ben"});
  roster::Remove(f.records, "Anna");  // leaves a copy of Ben in the slot after him
  EXPECT_EQ(roster::Choose(f.records, "Mary Jo", true), 1);
  EXPECT_EQ(f.names(), (std::vector<std::string>{"Ben", "Mary Jo"}));
  EXPECT_EQ(f.file[1].activities[kSorter].level, 0);
}

TEST(Roster, ANameIsNeverAddedTwiceAndAnEmptyOneNeverAtAll) {
  Fixture f({"Anna", "Maximilian Alexander"});
  EXPECT_EQ(roster::Choose(f.records, "Anna", true), 0);
  EXPECT_EQ(roster::Choose(f.records, "Maximilian Alex", true), 1);  // found by its shown name
  EXPECT_EQ(roster::Choose(f.records, "", true), -1);
  EXPECT_EQ(f.records.count, 2);
  EXPECT_STREQ(f.file[1].name, "Maximilian Alexander");  // kept whole
  Fixture full({"Anna"});
  EXPECT_EQ(roster::Choose(full.records, "Ben", true), 1);
  EXPECT_EQ(roster::Choose(full.records, "Cat", true), -1);  // no record left to fill
}

}  // namespace
