#pragma once

#include "gfx/canvas.h"

class OMWindow;
class OMCursor;

// The surface of one window: its own device context for its whole life and a logical palette whose
// entries 10 to 245 are reserved for the screen's colours.
class OMWndCanvas : public OMCanvas {
 public:
  static const char* const className;

  explicit OMWndCanvas(OMWindow* window);
  ~OMWndCanvas() override;

  const char* isA() const override { return className; }
  int getHeight() const override;
  int getWidth() const override;
  void getPalette(OMColor* colors) const override;
  // All 256 entries: the static ones from the default palette, 10 to 245 from colors. Realised at
  // once.
  void setPalette(const OMColor* const colors) override;
  void setBkgdColor(const OMColor& color) override;

  void activatePalette();
  void deactivatePalette();
  void setCursor(OMCursor* cursor);
  OMCursor* getCursor() const { return cursor_; }
  OMWindow* window() const { return window_; }

 protected:
  void beginDrawing() override;
  void endDrawing() override;

 private:
  OMWindow* window_;
  OMCursor* cursor_ = nullptr;
  plat::HPALETTE oldPalette_ = nullptr;
};
