#pragma once

#include <string>

#include "gfx/font.h"

// What the two platform-font kinds share: metrics read from a context with the font selected.
class OMPlatformFont : public OMFont {
 public:
  int getAscent() const override;
  int getDescent() const override;
  int getLeading() const override;
  int getWidth(const char* text) const override;

 protected:
  plat::TEXTMETRIC metrics() const;
};

// The system font, every canvas's default.
class OMSysFont final : public OMPlatformFont {
 public:
  static const char* const className;
  OMSysFont();
  OMRect getRect(const char* text) const override;
  const char* isA() const override { return className; }
};

// An outline face, optionally installed from a font file for the program's lifetime.
class OMTTFont final : public OMPlatformFont {
 public:
  static const char* const className;
  // fileName names "<ttfFolder>/<fileName>.ttf"; the folder defaults to the system's font folder.
  OMTTFont(const char* face, const char* fileName, const char* ttfFolder, const char* fotFolder);
  ~OMTTFont() override;
  OMTTFont(const OMTTFont&) = delete;
  OMTTFont& operator=(const OMTTFont&) = delete;

  void setSize(int height);
  void setStyle(long style);
  OMRect getRect(const char* text) const override;
  const char* isA() const override { return className; }
  static int getInfo(const char* face);

 private:
  void remake();
  std::string installedFile_;
};
