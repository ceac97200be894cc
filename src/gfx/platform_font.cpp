/*
 * Implements platform-backed fonts, which are measured by selecting their handle into a throwaway
 * memory context on every query. OMSysFont wraps the stock system font. OMTTFont can first install
 * a font file, owns a handle that remake rebuilds after each size or style change, and uninstalls
 * the file it added when it is destroyed.
 */
#include "gfx/platform_font.h"

#include <cstring>

namespace {

// A context that draws nowhere, for measuring with a font selected.
class MeasuringContext {
 public:
  // A null font leaves the context's default font in place.
  explicit MeasuringContext(plat::HFONT font) : dc_(plat::CreateCompatibleDC(nullptr)) {
    if (font) plat::SelectObject(dc_, font);
  }
  ~MeasuringContext() { plat::DeleteDC(dc_); }
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;
  plat::HDC dc() const { return dc_; }

 private:
  plat::HDC dc_;
};

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype";

}  // namespace

const char* const OMSysFont::className = "OMSysFont";
const char* const OMTTFont::className = "OMTTFont";

plat::TEXTMETRIC OMPlatformFont::metrics() const {
  // Each metric getter calls this method, so each one creates and deletes a context of its own.
  MeasuringContext m(handle_);
  plat::TEXTMETRIC tm;
  plat::GetTextMetrics(m.dc(), &tm);
  return tm;
}

int OMPlatformFont::getAscent() const {
  return metrics().tmAscent;
}
int OMPlatformFont::getDescent() const {
  return metrics().tmDescent;
}
int OMPlatformFont::getLeading() const {
  return metrics().tmExternalLeading;
}

int OMPlatformFont::getWidth(const char* text) const {
  if (!text) return 0;
  MeasuringContext m(handle_);
  plat::SIZE size;
  plat::GetTextExtentPoint(m.dc(), text, static_cast<int>(std::strlen(text)), &size);
  return size.cx;
}

OMSysFont::OMSysFont() {
  name_ = "System font";
  handle_ = plat::GetStockFont(plat::SYSTEM_FONT);
  // The size is the full line height: ascent plus descent plus leading.
  size_ = getAscent() + getDescent() + getLeading();
}

OMRect OMSysFont::getRect(const char* text) const {
  return OMRect(0, -getAscent(), getWidth(text), getDescent());
}

OMTTFont::OMTTFont(const char* face, const char* fileName, const char* ttfFolder,
                   const char* fotFolder) {
  (void)fotFolder;  // the platform needs no separate font resource file
  if (fileName && *fileName) {
    const std::string folder = (ttfFolder && *ttfFolder) ? ttfFolder : kSystemFontFolder;
    // Example: the folder "fonts" and the file name "Sans" give "fonts/Sans.ttf".
    const std::string path = folder + "/" + fileName + ".ttf";
    // The path is recorded only when installation succeeds, so the destructor removes only a file
    // that was actually added.
    if (plat::AddFontResource(path)) installedFile_ = path;
  }
  // A face that is not installed falls back to the default face.
  if (face && *face && getInfo(face)) name_ = face;
  size_ = 16;
  style_ = 0;
  remake();
}

OMTTFont::~OMTTFont() {
  if (!installedFile_.empty()) plat::RemoveFontResource(installedFile_);
  plat::DeleteObject(handle_);
}

void OMTTFont::setSize(int height) {
  size_ = height;
  remake();
}

void OMTTFont::setStyle(long style) {
  style_ = style;
  remake();
}

void OMTTFont::remake() {
  plat::HFONT previous = handle_;
  // Style bits: 1 is bold, 2 is italic and 4 is underline, so a style of 3 gives bold italic. The
  // new handle is made before the old one is deleted; on the first call the old handle is null.
  handle_ = plat::CreateFont(size_, (style_ & 1) ? plat::FW_BOLD : plat::FW_NORMAL,
                             (style_ & 2) != 0, (style_ & 4) != 0, name_);
  plat::DeleteObject(previous);
}

OMRect OMTTFont::getRect(const char* text) const {
  if (!text || !*text) return OMRect(0, -getAscent(), 0, getDescent());
  MeasuringContext m(handle_);
  plat::ABC first, last;
  plat::GetCharABCWidths(m.dc(), static_cast<unsigned char>(text[0]),
                         static_cast<unsigned char>(text[0]), &first);
  const auto lastChar = static_cast<unsigned char>(text[std::strlen(text) - 1]);
  plat::GetCharABCWidths(m.dc(), lastChar, lastChar, &last);
  // The left edge is the first character's A width, which may be negative for an overhang, and the
  // right edge drops the last character's C width.
  return OMRect(first.abcA, -getAscent(), getWidth(text) - last.abcC, getDescent());
}

int OMTTFont::getInfo(const char* face) {
  // Returns 1 when the family is installed; returns 0 when it is not installed or face is null.
  return face && plat::IsFontFamilyInstalled(face);
}
