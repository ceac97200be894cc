/*
 * Tests the player file codec: an 8-byte little-endian header (count, quiet) followed by one
 * 304-byte record per counted player, each a 60-byte name, four 56-byte activity blocks from
 * offset 60, then five int32 fields at 284 to 300. Decoding always returns count + 1 records,
 * leaving room for one more player, and reports problems in a damage string while still reading
 * what it can and clamping out-of-range values.
 */
#include "engine/player_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads a little-endian int32; the top byte is widened to unsigned before shifting into bit 31.
std::int32_t at32(const std::vector<std::uint8_t>& b, std::size_t offset) {
  return static_cast<std::int32_t>(b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 |
                                   static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

// Writes the low byte first, matching at32.
void put32(std::vector<std::uint8_t>& b, std::size_t offset, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Three records for a count of two: the third is the spare slot the decoder also adds, so a
// decoded file compares equal.
PlayerFile twoPlayers() {
  PlayerFile f;
  f.header.count = 2;
  f.header.quiet = 1;
  f.records.resize(3);
  std::strcpy(f.records[0].name, "Ada");
  std::strcpy(f.records[1].name, "Bo");
  ActivityBlock& sorter = f.records[1].activities[kSorter];
  sorter.level = 2;
  sorter.scores[0] = 15;
  sorter.scores[1] = 15;
  sorter.scores[2] = 7;
  sorter.demoDone[2] = 1;
  f.records[1].activities[kTrain].complete = 1;
  f.records[1].welcomeDone = 1;
  f.records[1].firstPopDone = 1;
  f.records[1].category = 8;
  f.records[1].sorterSpeed = 3;
  f.records[1].sorterMode = 1;
  return f;
}

TEST(PlayerFile, WritesTheRecordLayoutByteForByteWithSoundsOn) {
  const std::vector<std::uint8_t> b = EncodePlayerFile(twoPlayers());
  // Only counted records are written: 8 + 2 * 304 = 616 bytes.
  ASSERT_EQ(b.size(), 8u + 2 * 304);
  EXPECT_EQ(at32(b, 0), 2);
  EXPECT_EQ(at32(b, 4), 0) << "the quiet switch is always written as 0";
  const std::size_t bo = 8 + 304;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[bo])), "Bo");
  EXPECT_EQ(b[bo + 59], 0);
  // 312 + 60 + 56 = 428: the Sorter is the second block, after the name.
  const std::size_t sorter = bo + 60 + 56;  // the second activity block
  EXPECT_EQ(at32(b, sorter), 2);
  EXPECT_EQ(at32(b, sorter + 4), 15);
  // Level sits at +0 and scores at +4, +8, +12, so scores[2] is at +12.
  EXPECT_EQ(at32(b, sorter + 12), 7);
  // The demonstration flags start at +28, so demoDone[2] is at +36.
  EXPECT_EQ(at32(b, sorter + 28 + 8), 1);        // demonstration done at level 2
  EXPECT_EQ(at32(b, bo + 60 + 3 * 56 + 52), 1);  // the word train is complete
  // The tail fields in order: welcomeDone, firstPopDone, category, sorterSpeed, sorterMode.
  EXPECT_EQ(at32(b, bo + 284), 1);
  EXPECT_EQ(at32(b, bo + 288), 1);
  EXPECT_EQ(at32(b, bo + 292), 8);
  EXPECT_EQ(at32(b, bo + 296), 3);
  EXPECT_EQ(at32(b, bo + 300), 1);

  const PlayerFile back = DecodePlayerFile(b.data(), b.size());
  EXPECT_EQ(back.damage, "");
  EXPECT_EQ(back.header.count, 2);
  ASSERT_EQ(back.records.size(), 3u) << "room for one more player";
  // Re-encoding reproduces every byte, quiet included, since it is written as 0 either way.
  EXPECT_EQ(EncodePlayerFile(back), b);
}

TEST(PlayerFile, EmptyFileHasNoPlayersAndIsNotDamage) {
  const PlayerFile f = DecodePlayerFile(nullptr, 0);
  EXPECT_EQ(f.header.count, 0);
  // One spare record even when nothing was read.
  EXPECT_EQ(f.records.size(), 1u);
  EXPECT_EQ(f.damage, "");
}

TEST(PlayerFile, DamagedFilesReadWhatIsThereAndSaySo) {
  const std::vector<std::uint8_t> whole = EncodePlayerFile(twoPlayers());
  const struct {
    const char* what;
    std::size_t keep;    // bytes of the whole file kept
    std::int32_t count;  // the count written into it (-99: unchanged)
    int wantCount;
    const char* wantDamage;
  } cases[] = {
      {"ends inside the header", 5, -99, 0, "ends inside its header"},
      {"negative count", whole.size(), -3, 0, "negative"},
      {"count beyond the records", whole.size(), 1000, 2, "fewer players than it counts"},
      {"partial last record", 8 + 304 + 100, -99, 2, "cut short"},
      {"bytes after the last record", whole.size(), 1, 1, "bytes after its last player"},
  };
  for (const auto& c : cases) {
    // Truncate to keep bytes; -99 in count leaves the header's count untouched.
    std::vector<std::uint8_t> b(whole.begin(), whole.begin() + static_cast<long>(c.keep));
    if (c.count != -99) put32(b, 0, c.count);
    const PlayerFile f = DecodePlayerFile(b.data(), b.size());
    EXPECT_EQ(f.header.count, c.wantCount) << c.what;
    // Every case keeps the count + 1 rule, so the spare slot survives damage.
    EXPECT_EQ(f.records.size(), static_cast<std::size_t>(c.wantCount) + 1) << c.what;
    EXPECT_NE(f.damage.find(c.wantDamage), std::string::npos) << c.what << ": " << f.damage;
  }
  // The partial record counts: its name and first block are there, the rest reads as zero.
  std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 8 + 304 + 120);
  // 8 + 304 + 120 = 432 bytes leave the second record 120 bytes: its 60-byte name, the 56-byte
  // first block and the 4-byte Sorter level, but not the Sorter scores at +4 onward.
  const PlayerFile f = DecodePlayerFile(cut.data(), cut.size());
  EXPECT_STREQ(f.records[1].name, "Bo");
  EXPECT_EQ(f.records[1].activities[kSorter].level, 2);
  EXPECT_EQ(f.records[1].activities[kSorter].scores[2], 0);
  EXPECT_EQ(f.records[1].category, 0);
}

TEST(PlayerFile, NamesAndValuesOutOfRangeAreBroughtBack) {
  std::vector<std::uint8_t> b = EncodePlayerFile(twoPlayers());
  // All 60 name bytes are 'x'; the decoder keeps 59 and terminates the name.
  std::memset(&b[8], 'x', 60);    // no terminating zero
  // Offsets here are into record 0: its Sorter level, its first (MatchUp) block's scores[0], and
  // its Labeler block's level.
  put32(b, 8 + 60 + 56, 9);       // Sorter level beyond its four
  put32(b, 8 + 60 + 4, 99);       // a score above 15
  put32(b, 8 + 60 + 2 * 56, -1);  // a negative Labeler level
  // These two are in record 1, at the category and Sorter speed fields.
  put32(b, 8 + 304 + 292, 12);    // category beyond 8
  put32(b, 8 + 304 + 296, -7);    // Sorter speed below 0
  const PlayerFile f = DecodePlayerFile(b.data(), b.size());
  EXPECT_EQ(std::strlen(f.records[0].name), 59u);
  // Each bad value is pulled back to the nearest end of its range: level 9 to 3, score 99 to 15,
  // level -1 to 0, category 12 to 8, speed -7 to 0.
  EXPECT_EQ(f.records[0].activities[kSorter].level, 3);
  EXPECT_EQ(f.records[0].activities[kMatchUp].scores[0], 15);
  EXPECT_EQ(f.records[0].activities[kLabeler].level, 0);
  EXPECT_EQ(f.records[1].category, 8);
  EXPECT_EQ(f.records[1].sorterSpeed, 0);
  EXPECT_NE(f.damage.find("out of range"), std::string::npos);
}

}  // namespace
