/*
 * Lays out the printable characters from ' ' to '~' in rows of kPerRow equal cells, draws them
 * into an 8-bit palette canvas with the game's text drawing, then copies pixels and palette onto a
 * headless screen of the same size and saves that as a PNG. The platform is started before drawing
 * and stopped after it, whether or not the save succeeds.
 */
#include "rsc/font_sheet.h"

#include <algorithm>
#include <cstring>

#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace {

constexpr int kPerRow = 16;
constexpr int kMargin = 8;
constexpr std::uint8_t kPaper = 10;  // a cream middle entry
constexpr std::uint8_t kInk = 11;    // dark blue-black

}  // namespace

bool WriteFontSheet(const std::vector<std::uint8_t>& fontBytes, const std::string& pngPath,
                    std::string* error) {
  const OMNFNTFont font(fontBytes.data(), fontBytes.size());
  if (!font.isLoaded()) {
    *error = "not a usable strike font";
    return false;
  }
  // The cell is the widest advance plus a 4-pixel gap: an advance of 8 gives 12, and a sheet 16 +
  // 16 × 12 = 208 pixels wide.
  int cell = 1;
  for (int c = ' '; c <= '~'; ++c)
    cell = std::max(cell, font.glyph(static_cast<unsigned char>(c)).advance);
  cell += 4;
  // Line height is ascent plus descent plus the leading, taken as at least 2.
  const int line = font.getAscent() + font.getDescent() + std::max(2, font.getLeading());
  // A ceiling division: 95 characters, (94 + 16) / 16, gives 6 rows.
  const int rows = ('~' - ' ' + kPerRow) / kPerRow;
  const int width = kMargin * 2 + kPerRow * cell;
  const int height = kMargin * 2 + rows * line;

  plat::Options options;
  options.headless = true;
  options.width = width;
  options.height = height;
  options.echoMessageBoxes = false;
  if (!plat::Start(options, error)) return false;
  bool ok = false;
  {
    OMMemCanvas sheet(width, height, 8);
    OMColor colors[256];
    OMCanvasSetDefaultPalette(colors);
    colors[kPaper] = OMColor(0xFF00, 0xF800, 0xE800);
    colors[kInk] = OMColor(0x1800, 0x2000, 0x4800);
    sheet.setPalette(colors);
    // The whole buffer, row padding included, starts as paper.
    std::memset(sheet.pixels(), kPaper, static_cast<std::size_t>(sheet.rowBytes()) * height);
    sheet.font = &font;
    sheet.textColor = OMColor(0, 0, 0, kInk);
    for (int c = ' '; c <= '~'; ++c) {
      const int i = c - ' ';
      const char text[2] = {static_cast<char>(c), 0};
      // The y passed is the baseline, one ascent below the top of the character's line.
      sheet.draw(kMargin + (i % kPerRow) * cell, kMargin + (i / kPerRow) * line + font.getAscent(),
                 text);
    }
    // The sheet goes to the headless screen, whose PNG writer shows it through its palette.
    plat::Screen& screen = plat::TheScreen();
    for (int y = 0; y < height; ++y)
      std::memcpy(screen.row(y), sheet.pixels() + static_cast<std::size_t>(y) * sheet.rowBytes(),
                  static_cast<std::size_t>(width));
    for (int i = 0; i < 256; ++i)
      screen.palette[i] = {static_cast<std::uint8_t>(colors[i].red >> 8),
                           static_cast<std::uint8_t>(colors[i].green >> 8),
                           static_cast<std::uint8_t>(colors[i].blue >> 8), 0};
    ok = plat::headless::SavePng(pngPath);
    if (!ok) *error = "cannot write " + pngPath;
  }
  plat::Stop();
  return ok;
}
