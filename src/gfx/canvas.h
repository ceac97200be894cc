#pragma once

#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/region.h"
#include "platform/gdi.h"

class OMBitmap;
class OMFont;
class OMSysFont;

// A drawing surface with its drawing state. The game's drawing code sets the colour and flag fields
// directly before calling a draw operation; every operation opens and closes the setup bracket
// itself, and callers may open an outer one to draw several things under one clip.
class OMCanvas {
 public:
  // The canvas inside a setup bracket, or null. Only one canvas draws with its clip at a time.
  static OMCanvas* activeCanvas;

  OMRegion clip;  // where drawing is allowed; empty means everywhere
  int depth = 8;  // bits per pixel
  OMColor fillColor{0, 0, 0};
  OMColor frameColor{0, 0, 0};
  OMColor bkgdColor{65535, 65535, 65535};
  OMColor textColor{0, 0, 0};
  const OMFont* font = nullptr;  // initially the canvas's own system font
  int fill = 1;                  // shapes are filled with the fill colour
  int frame = 1;                 // shapes are outlined with the frame colour
  int penSize = 1;               // outline and line width
  int transparent = 0;           // bitmaps leave their invisible colour out
  int drawNesting = 0;
  plat::HDC dc = nullptr;
  plat::HPALETTE palette = nullptr;  // null for memory canvases

  OMCanvas();
  OMCanvas(const OMCanvas&) = delete;
  OMCanvas& operator=(const OMCanvas&) = delete;

  virtual const char* isA() const = 0;
  virtual int getHeight() const = 0;
  virtual int getWidth() const = 0;
  virtual void getPalette(OMColor* colors) const = 0;  // 256 colours
  virtual void setPalette(const OMColor* const colors) = 0;
  virtual void setBkgdColor(const OMColor& color) = 0;
  virtual void setupToDraw();
  virtual void resetAfterDraw();
  virtual ~OMCanvas();

  // Copies the width x height block at (sx, sy) of source to (dx, dy), clipped to both surfaces
  // and, when given, to clipArg (with the canvas's own clip).
  void blt(OMCanvas* source, int sx, int sy, int width, int height, int dx, int dy, long rop,
           const OMRegion* clipArg);
  void draw(const OMRect& rect);
  void draw(const OMRegion& region);
  // A line with both end points drawn.
  void draw(int x1, int y1, int x2, int y2);
  void draw(int x, int y, OMBitmap& bitmap);
  // Text in the text colour with its baseline at y, starting at x; only the ink is painted.
  void draw(int x, int y, const char* text);
  // One character of the current strike font in a colour; returns how far the pen moves.
  int drawNFNTChar(int x, int y, unsigned char c, unsigned long colour) const;

 protected:
  OMSysFont* ownSysFont_;
  // Hooks of the outermost setup and reset.
  virtual void beginDrawing() {}
  virtual void endDrawing() {}
  void selectOwnClip();
};

// The platform colour reference for drawing a colour on a canvas.
plat::COLORREF OMCanvasMakeColorRef(const OMCanvas* canvas, OMColor color);
// The 20 static colours at 0-9 and 246-255, black elsewhere.
void OMCanvasSetDefaultPalette(OMColor* colors);
