/*
 * Tests how OMIStreamDLL16::getInfo and OMIStream::enumResIDs read the resource table of libraries
 * made by rsc::Write, in the plain layout and the name-table layout. The cases cover type and id
 * matching, scaling by the alignment shift, enumeration order, how long the info cache keeps a
 * file, and libraries that are damaged or cut short, which must give no resource. Every test runs
 * in a fresh TempDir with caches off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/fixtures.h"
#include "res/istream_dll16.h"

using namespace restest;

namespace {

class NELookupTest : public ::testing::Test {
 protected:
  TempDir dir;
  CacheReset caches;
};

OMStreamInfo info(short id, const char* type, const char* file = "lib.rsc") {
  return OMIStreamDLL16::getInfo(id, type, file);
}

std::vector<short> ids(const char* type, const char* file = "lib.rsc") {
  short* array = nullptr;
  int count = 0;
  OMIStream::enumResIDs(file, type, &array, &count);
  if (count == 0) {
    EXPECT_EQ(array, nullptr);
  }
  // An empty result must leave the array null, so callers never get a pointer with no entries.
  return count ? std::vector<short>(array, array + count) : std::vector<short>{};
}

struct LookupCase {
  const char* name;
  bool nameTable;
  short id;
  const char* type;  // null: numeric type 7
  int found;
  long size;
};

// One library in both layouts: named types, a numeric type, a standard name that remaps to a
// number, a prefix-named type, a duplicated id and a zero-length resource.
std::vector<rsc::Resource> mixedResources() {
  // TEXT 6 appears twice, with 10 and then 40 bytes, for the duplicate-id rule; TEXT 8 is empty.
  return {
      res("ASEQ", 1, pattern(20)), res("ASEQ", 2, pattern(33)), res("#7", 3, pattern(16)),
      res("#10", 4, pattern(5)),   res("WAV", 5, pattern(9)),   res("TEXT", 6, pattern(10)),
      res("TEXT", 6, pattern(40)), res("TEXT", 8, {}),          named("ASEQ", "LOGO", pattern(3))};
}

TEST_F(NELookupTest, FindsResourcesByTypeAndIdInBothLayouts) {
  // Sizes are rounded to the 16-byte unit: 33 bytes report 48, 5 and 9 report 16, and the later
  // TEXT 6 of 40 bytes reports 48.
  const LookupCase cases[] = {
      {"named type", false, 2, "ASEQ", 1, 48},
      {"numeric type", false, 3, nullptr, 1, 16},
      {"standard name remaps to its number", false, 4, "RCDATA", 1, 16},
      {"missing id", false, 9, "ASEQ", 0, 0},
      {"missing type", false, 1, "QBGB", 0, 0},
      {"stored name that is a prefix matches", false, 5, "WAVE", 1, 16},
      {"last of two equal ids wins", false, 6, "TEXT", 1, 48},
      {"zero-length resource is not found", false, 8, "TEXT", 0, 0},
      {"name table: named type", true, 2, "ASEQ", 1, 48},
      {"name table: numeric type", true, 3, nullptr, 1, 16},
      {"name table: type name must match exactly", true, 5, "WAVE", 0, 0},
      {"name table: exact type name", true, 5, "WAV", 1, 16},
      {"name table: last of two equal ids wins", true, 6, "TEXT", 1, 48},
      {"name table: zero-length resource", true, 8, "TEXT", 0, 0},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("lib.rsc", library(mixedResources(), 4, c.nameTable));
    const OMStreamInfo got =
        c.type ? info(c.id, c.type) : OMIStreamDLL16::getInfo(c.id, short{7}, "lib.rsc");
    EXPECT_EQ(got.found, c.found);
    if (c.found) {
      EXPECT_EQ(got.size, c.size);
      EXPECT_EQ(got.offset % 16, 0);
    }
  }
}

TEST_F(NELookupTest, AlignmentShiftScalesOffsetAndSize) {
  for (int shift : {0, 1, 4, 9}) {
    SCOPED_TRACE(shift);
    const std::vector<std::uint8_t> data = pattern(100);
    const std::vector<std::uint8_t> bytes = library({res("TEXT", 1, data)}, shift);
    writeBytes("lib.rsc", bytes);
    const OMStreamInfo got = info(1, "TEXT");
    const long unit = 1L << shift;
    ASSERT_EQ(got.found, 1);
    // Size rounds 100 up to the unit: 100 for shifts 0 and 1, 112 for shift 4 and 512 for shift 9.
    EXPECT_EQ(got.size, (100 + unit - 1) / unit * unit);
    EXPECT_EQ(got.offset % unit, 0);
    // The bounds check comes first so the byte comparison cannot read past the file.
    ASSERT_LE(static_cast<std::size_t>(got.offset + 100), bytes.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin() + got.offset));
  }
}

TEST_F(NELookupTest, EnumerationListsNumericIdsInFileOrder) {
  writeBytes("lib.rsc",
             library({res("ASEQ", 30, {1}), res("ASEQ", 2, {1}), named("ASEQ", "LOGO", {1}),
                      res("ASEQ", 17, {1}), res("WAVE", 5, {1})}));
  // Ids come back in the order written; the named LOGO and the WAVE resource are left out.
  EXPECT_EQ(ids("ASEQ"), (std::vector<short>{30, 2, 17}));
  EXPECT_EQ(ids("NONE"), std::vector<short>{});
  EXPECT_EQ(ids("ASEQ", "missing.rsc"), std::vector<short>{});

  // In a name-table library the named id is numbered too, but listed in the name table.
  writeBytes("nt.rsc", library({res("ASEQ", 30, {1}), named("ASEQ", "LOGO", {1}),
                                res("ASEQ", 2, {1}), res("#9", 4, {1})},
                               4, true));
  // The named LOGO is left out here too, and the numeric type 9 below is asked for by number.
  EXPECT_EQ(ids("ASEQ", "nt.rsc"), (std::vector<short>{30, 2}));
  short* array = nullptr;
  int count = 0;
  OMIStream::enumResIDs("nt.rsc", short{9}, &array, &count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(array[0], 4);
}

TEST_F(NELookupTest, InfoCacheKeepsTheFileUntilAnotherIsAsked) {
  writeBytes("a.rsc", library({res("TEXT", 1, pattern(16))}));
  writeBytes("b.rsc", library({res("TEXT", 1, pattern(32))}));
  OMIStreamDLL16::infoCaching = 1;
  EXPECT_EQ(info(1, "TEXT", "a.rsc").size, 16);
  // The cached table answers even after the file changed on disk ...
  writeBytes("a.rsc", library({res("TEXT", 1, pattern(64))}));
  // The cached table still answers 16 after the file on disk has grown to 64.
  EXPECT_EQ(info(1, "TEXT", "a.rsc").size, 16);
  // ... until a lookup in another file replaces the cache, which stays on.
  EXPECT_EQ(info(1, "TEXT", "b.rsc").size, 32);
  EXPECT_EQ(OMIStreamDLL16::infoCaching, 1);
  // Asking for b.rsc replaced the cache, so a.rsc is read afresh and shows 64.
  EXPECT_EQ(info(1, "TEXT", "a.rsc").size, 64);

  // Without caching every lookup reads the file afresh.
  OMIStreamDLL16::disableInfoCache();
  writeBytes("a.rsc", library({res("TEXT", 1, pattern(16))}));
  EXPECT_EQ(info(1, "TEXT", "a.rsc").size, 16);
  writeBytes("a.rsc", library({res("TEXT", 1, pattern(80))}));
  EXPECT_EQ(info(1, "TEXT", "a.rsc").size, 80);
}

TEST_F(NELookupTest, EnumerationArrayOutlivesTheLookupCache) {
  writeBytes("lib.rsc", library({res("ASEQ", 3, {1}), res("ASEQ", 4, {1})}));
  short* array = nullptr;
  int count = 0;
  OMIStream::enumResIDs("lib.rsc", "ASEQ", &array, &count);
  // The cache is dropped and another lookup runs before the array is read, so the array stays
  // valid apart from the cache.
  OMIStreamDLL16::disableInfoCache();
  EXPECT_EQ(info(3, "ASEQ").found, 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(array[0], 3);
  EXPECT_EQ(array[1], 4);
}

// Writes a little-endian 16-bit value.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Layout of the writer's output: DOS header at 0, NE header at 64, resource table at 128.
constexpr std::size_t kNe = 64;
constexpr std::size_t kTable = 128;

struct Damage {
  const char* name;
  bool nameTable;
  void (*apply)(std::vector<std::uint8_t>&);
  // Enumeration reads only the table: a resource whose bytes are damaged is still listed.
  bool listed = false;
};

TEST_F(NELookupTest, DamagedLibrariesHoldNoResources) {
  // Each case damages one field of a fresh one-resource library. getInfo must find nothing in
  // every case; enumeration still lists id 1 only where listed is set, because there only the
  // resource's data location is damaged.
  const Damage cases[] = {
      {"no MZ", false, [](auto& b) { b[0] = 'X'; }},
      {"relocation table below 0x40", false, [](auto& b) { put16(b, 24, 0x3F); }},
      {"NE header past the end", false, [](auto& b) { put16(b, 60, 0xFFF0); }},
      {"no NE", false, [](auto& b) { b[kNe + 1] = 'X'; }},
      {"table end before its start", false, [](auto& b) { put16(b, kNe + 38, 2); }},
      {"table running off the file", false, [](auto& b) { put16(b, kNe + 38, 0xFFFF); }},
      {"resource count past the table", false, [](auto& b) { put16(b, kTable + 4, 0x7FFF); }},
      {"type name offset past the table", false, [](auto& b) { put16(b, kTable + 2, 0x7FF0); }},
      {"type name length past the table", false,
       [](auto& b) { b[kTable + b[kTable + 2] + (b[kTable + 3] << 8)] = 0xFF; }},
      {"data offset past the end", false, [](auto& b) { put16(b, kTable + 10, 0xFFFF); }, true},
      {"data length past the end", false, [](auto& b) { put16(b, kTable + 12, 0xFFFF); }, true},
      {"huge alignment shift", false, [](auto& b) { put16(b, kTable, 60); }},
      {"name table past the end", true, [](auto& b) { put16(b, kTable + 10, 0xFFFF); }},
      {"name table entry running off", true,
       [](auto& b) { put16(b, (b[kTable + 10] | b[kTable + 11] << 8) << 4, 0x7FFF); }},
      {"name table entry without a zero", true,
       [](auto& b) {
         // The name table's position is read from the field the "name table past the end" case
         // overwrites and scaled by 16, the unit of the shift-4 libraries built below.
         const std::size_t at = (b[kTable + 10] | b[kTable + 11] << 8) << 4;
         // Six bytes from the entry's sixth byte are overwritten with 'A', so no zero terminator
         // remains there.
         for (std::size_t i = at + 6; i < at + 12; ++i) b[i] = 'A';
       }},
      {"name table entry shorter than its header", true,
       [](auto& b) { put16(b, (b[kTable + 10] | b[kTable + 11] << 8) << 4, 3); }},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = library({res("ASEQ", 1, pattern(40))}, 4, c.nameTable);
    c.apply(bytes);
    writeBytes("lib.rsc", bytes);
    EXPECT_EQ(info(1, "ASEQ").found, 0);
    EXPECT_EQ(ids("ASEQ"), c.listed ? std::vector<short>{1} : std::vector<short>{});
  }
}

// Every prefix of a three-resource name-table library is tried, from empty up to one byte short of
// the whole file.
TEST_F(NELookupTest, EveryTruncationIsSafeAndKeepsOnlyWholeResources) {
  const std::vector<std::uint8_t> whole = library(
      {res("ASEQ", 1, pattern(40)), named("ASEQ", "X", {1}), res("#3", 2, pattern(70))}, 4, true);
  const long end = static_cast<long>(whole.size());
  writeBytes("lib.rsc", whole);
  // The offset and size of id 2 in the complete file set the cut at which it must start to be
  // found.
  const OMStreamInfo second = OMIStreamDLL16::getInfo(2, short{3}, "lib.rsc");
  ASSERT_EQ(second.found, 1);
  for (long cut = 0; cut < end; ++cut) {
    writeBytes("lib.rsc", std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
    const OMStreamInfo got = OMIStreamDLL16::getInfo(2, short{3}, "lib.rsc");
    // Only the padding of the last alignment unit may be missing.
    EXPECT_EQ(got.found, cut > second.offset + second.size - 16 ? 1 : 0) << cut;
    // Enumeration runs on every prefix only to show it copes with the cut; its result is not
    // checked.
    ids("ASEQ");
  }
}

}  // namespace
