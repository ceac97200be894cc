#pragma once

#include <cstdint>
#include <vector>

#include "gfx/font.h"

class OMIStream;
class OMResFile;

// A strike font read from an "NFNT" resource: all glyph images side by side in one 1-bit bitmap,
// found through a location table and an offset/width table indexed by character code. A resource
// whose tables or strike do not fit its length gives an empty font that draws and measures nothing.
class OMNFNTFont : public OMFont {
 public:
  static const char* const className;

  // Where a character's image lies in the strike, with the missing-character rule applied.
  struct Glyph {
    int advance = 0;
    int dx = 0;      // from the pen to the image's left edge, kern included
    int column = 0;  // first strike column of the image
    int width = 0;   // 0: nothing to draw
  };

  OMNFNTFont(short id, OMResFile* file);
  explicit OMNFNTFont(OMIStream* stream);
  // From resource bytes directly (tests, tools).
  OMNFNTFont(const std::uint8_t* data, std::size_t size);

  bool isLoaded() const { return loaded_; }
  int getAscent() const override { return ascent_; }
  int getDescent() const override { return descent_; }
  int getLeading() const override { return leading_; }
  int getWidth(const char* text) const override;
  OMRect getRect(const char* text) const override;
  const char* isA() const override { return className; }

  Glyph glyph(unsigned char c) const;
  int imageHeight() const { return ascent_ + descent_; }
  int strikeWidth() const { return strikeWidth_; }
  int strikeHeight() const { return strikeHeight_; }
  // Ink of the strike at a column and row; outside the strike there is none.
  bool ink(int column, int row) const;
  // The strike as a 1-bit top-down image, rows padded to four bytes, 1 = ink.
  const std::uint8_t* strikeBits() const { return strike_.data(); }
  int strikeRowBytes() const { return rowBytes_; }
  int firstChar() const { return firstChar_; }
  int lastChar() const { return lastChar_; }
  int maxKern() const { return kern_; }
  int tableEntries() const { return static_cast<int>(offsetWidth_.size() / 2); }

 private:
  void createInstance(const std::uint8_t* data, std::size_t size);
  int entryFor(unsigned char c) const;  // c, or the substitute for a missing character; -1: none

  bool loaded_ = false;
  int firstChar_ = 0, lastChar_ = 0, kern_ = 0;
  int ascent_ = 0, descent_ = 0, leading_ = 0;
  int strikeWidth_ = 0, strikeHeight_ = 0;
  std::vector<int> location_;
  std::vector<std::uint8_t> offsetWidth_;
  int rowBytes_ = 0;
  std::vector<std::uint8_t> strike_;
};
