/*
 * Tests OMNFNTFont, a bitmap font parsed from NFNT resource bytes, on TinyFont encoded by
 * nfnt::Encode and on fonts 500 to 504 of the built font.rsc. The tests cover both byte orders,
 * metrics, glyph lookup with the missing-character substitute, text width and ink box, and records
 * whose fields do not fit their length. Bytes that fail the checks give a font that is not loaded
 * and measures every text and glyph as zero.
 */
#include "gfx/nfnt_font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "font/nfnt_writer.h"
#include "res/istream_dll16.h"
#include "tiny_font.h"

namespace {

TEST(NfntFont, ReadsBothByteOrdersAlike) {
  for (bool little : {false, true}) {
    const auto bytes = nfnt::Encode(TinyFont(), little);
    OMNFNTFont font(bytes.data(), bytes.size());
    ASSERT_TRUE(font.isLoaded()) << little;
    EXPECT_EQ(font.getAscent(), 3);
    EXPECT_EQ(font.getDescent(), 1);
    EXPECT_EQ(font.getLeading(), 1);
    EXPECT_EQ(font.getSize(), 5);
    // getSize is ascent + descent + leading = 3 + 1 + 1, and the kern of -1 comes from the
    // substitute glyph's offset.
    EXPECT_EQ(font.maxKern(), -1);
    const auto g = font.glyph('A');
    EXPECT_EQ(g.advance, 5);
    EXPECT_EQ(g.dx, 1);
    EXPECT_EQ(g.width, 3);
    EXPECT_TRUE(font.ink(g.column, 0));
    EXPECT_FALSE(font.ink(g.column + 1, 1));  // the hole in the middle
    EXPECT_TRUE(font.ink(g.column + 2, 2));
  }
}

TEST(NfntFont, MissingAndOutOfRangeCharactersUseTheSubstitute) {
  const auto bytes = nfnt::Encode(TinyFont());
  OMNFNTFont font(bytes.data(), bytes.size());
  // 'B' and 0 have no glyph, and 200 and 255 lie past last = 128, so all four take glyph 127, the
  // two-pixel box with offset -1.
  const unsigned char missing[] = {'B', 0, 200, 255};
  for (unsigned char c : missing) {
    const auto g = font.glyph(c);
    EXPECT_EQ(g.advance, 2) << int(c);
    EXPECT_EQ(g.width, 2) << int(c);
    EXPECT_EQ(g.dx, -1) << int(c);
  }
  EXPECT_EQ(font.glyph(' ').width, 0);  // advances without drawing
  EXPECT_EQ(font.glyph(' ').advance, 4);
}

TEST(NfntFont, WidthsAndInkBoxes) {
  const auto bytes = nfnt::Encode(TinyFont());
  OMNFNTFont font(bytes.data(), bytes.size());
  struct Case {
    const char* text;
    int width;
    OMRect rect;
  };
  // Width sums the advances, and the box spans from ascent above the baseline to descent below it.
  // For "A A" the pens are 0, 5 and 9, so the width is 5 + 4 + 5 = 14 and the second A inks 9 + 1
  // up to 13. In "AB" the substitute starts at 5 - 1 = 4 and ends at 6.
  const Case cases[] = {
      {"", 0, OMRect(0, -3, 0, 1)},
      {"A", 5, OMRect(1, -3, 4, 1)},
      {"A A", 14, OMRect(1, -3, 13, 1)},
      {"A ", 9, OMRect(1, -3, 5, 1)},  // a trailing space ends the ink box at the pen
      {"AB", 7, OMRect(1, -3, 6, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(font.getWidth(c.text), c.width) << c.text;
    EXPECT_EQ(font.getRect(c.text), c.rect) << c.text;
  }
}

TEST(NfntFont, RecordsThatDoNotFitTheirLengthGiveAnEmptyFont) {
  const auto good = nfnt::Encode(TinyFont());
  // Writes a 16-bit field into a copy with the high byte first, the same order the height check
  // below uses for bytes 14 and 15.
  auto setField = [](std::vector<std::uint8_t> b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
    return b;
  };
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"tables cut", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
      {"table past the end", setField(good, 16, 0xFFFF)},
      {"last below first", setField(setField(good, 2, 300), 4, 10)},
      {"strike taller than the room", setField(good, 14, 5000)},
      {"strike wider than the room", setField(good, 24, 30000)},
  };
  // Every damaged copy must fail to load, then measure and look up glyphs as nothing.
  for (const auto& [what, bytes] : cases) {
    OMNFNTFont font(bytes.data(), bytes.size());
    EXPECT_FALSE(font.isLoaded()) << what;
    EXPECT_EQ(font.getWidth("AAA"), 0) << what;
    EXPECT_EQ(font.glyph('A').width, 0) << what;
  }
}

TEST(NfntFont, AFontOfBlankGlyphsHasNoStrikeAndStillMeasures) {
  // Zero row words with a height above zero: nothing to copy, and nothing to copy into.
  nfnt::Font f;
  f.ascent = 3;
  f.descent = 1;
  f.last = 128;
  nfnt::Glyph space;
  space.advance = 4;
  f.glyphs[' '] = space;
  auto bytes = nfnt::Encode(f);
  bytes[24] = bytes[25] = 0;                   // row words (the writer always gives one)
  ASSERT_GT((bytes[14] << 8) | bytes[15], 0);  // height
  OMNFNTFont font(bytes.data(), bytes.size());
  ASSERT_TRUE(font.isLoaded());
  // Two spaces of advance 4 measure 8 with no strike behind them, and every ink read comes back
  // blank.
  EXPECT_EQ(font.getWidth("  "), 8);
  EXPECT_FALSE(font.ink(0, 0));
}

TEST(NfntFont, HostileLocationsNeverReachOutsideTheStrike) {
  auto bytes = nfnt::Encode(TinyFont());
  OMNFNTFont reference(bytes.data(), bytes.size());
  // Point the location of 'A' far beyond the strike and give it a huge image width.
  const std::size_t tableAt = 16 + 2 * ((bytes[16] << 8) | bytes[17]);
  // The location table is taken to end where the table found through byte 16 begins,
  // tableEntries() two-byte entries earlier. reference parses the untouched bytes only to supply
  // that count, and 0x7F becomes the high byte of the entry for 'A'.
  const std::size_t locationAt = tableAt - 2 * static_cast<std::size_t>(reference.tableEntries());
  bytes[locationAt + 'A' * 2] = 0x7F;
  OMNFNTFont font(bytes.data(), bytes.size());
  ASSERT_TRUE(font.isLoaded());
  const auto g = font.glyph('A');
  // At most 40 columns of the glyph's claimed width are read, and each must come back blank rather
  // than read past the strike.
  for (int x = g.column; x < g.column + 40 && x < g.column + g.width; ++x)
    EXPECT_FALSE(font.ink(x, 0));
}

TEST(NfntFont, TheGameFontsLoadFromTheBuiltLibrary) {
  const std::string path = std::string(QB_BUILT_RSC) + "/font.rsc";
  std::map<short, int> sizes;
  // Each of the five resources must load, ink and advance every printable character after space,
  // and measure "m" wider than "i".
  for (short id = 500; id <= 504; ++id) {
    OMIStreamDLL16 stream(id, "NFNT", path.c_str(), -1, nullptr);
    OMNFNTFont font(&stream);
    ASSERT_TRUE(font.isLoaded()) << id;
    EXPECT_GT(font.getAscent(), font.getDescent()) << id;
    for (int c = ' ' + 1; c <= '~'; ++c) {
      EXPECT_GT(font.glyph(static_cast<unsigned char>(c)).width, 0) << id << " " << char(c);
      EXPECT_GT(font.glyph(static_cast<unsigned char>(c)).advance, 0) << id << " " << char(c);
    }
    EXPECT_GT(font.getWidth("m"), font.getWidth("i")) << id;
    sizes[id] = font.getSize();
  }
  // Title, card words, labels, the sign-in list, captions: from the largest to the smallest.
  EXPECT_GT(sizes[500], sizes[502]);
  EXPECT_GT(sizes[502], sizes[501]);
  EXPECT_GT(sizes[501], sizes[503]);
  EXPECT_GT(sizes[503], sizes[504]);
}

}  // namespace
