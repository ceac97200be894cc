/*
 * Shared scaffolding for the trinket tests. TrinketTest starts a headless 640 x 480 app and a
 * trinket window over a background, then shows, pumps and services it once, so each test begins on
 * an already drawn screen. TearDown deletes the window before the app. Block is a trinket that
 * fills its box with one palette entry and keeps one Draw record per call. Tests can therefore
 * check both the pixels and the clip that each redraw was given.
 */
#pragma once

#include <string>
#include <vector>

#include "app/app.h"
#include "app/event.h"
#include "gfx/mem_canvas.h"
#include "platform/headless_screen.h"
#include "platform/messages.h"
#include "support/headless.h"
#include "trinket/background.h"
#include "trinket/trinket.h"
#include "trinket/trinket_window.h"

// A trinket that fills its box with one palette entry and records how it was asked to draw.
struct Block : OMTrinket {
  struct Draw {
    bool clipped;
    OMRect clip;  // bounds of the canvas clip, zero when unclipped
  };

  Block(OMTrinketWindow* w, const OMRect& r, std::uint8_t colour, int clipping = kClipRect)
      : OMTrinket(w, clipping), colour(colour) {
    setBox(r);
    // The whole box is marked dirty so that the next service draws the new block.
    trMakeAllDirty();
  }
  OMScriptableObject* copy() const override { return nullptr; }
  void trDraw() override {
    OMMemCanvas* c = window()->twCanvas();
    // An empty clip counts as unclipped; its bounds are recorded either way.
    draws.push_back({!c->clip.isEmpty(), c->clip.bounds()});
    c->fill = 1;
    c->frame = 0;
    c->fillColor = OMColor(0, 0, 0, colour);
    c->draw(box());
  }
  std::uint8_t colour;
  std::vector<Draw> draws;
};

class TrinketTest : public HeadlessTest {
 protected:
  static constexpr std::uint8_t kWhite = 255, kRed = 249, kGreen = 250, kBlue = 252;

  void SetUp() override {
    HeadlessTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    window = new OMTrinketWindow(OMRect(0, 0, 640, 480), new OMTBackground, 0);
    window->show();
    window->bringToTop();
    pump();
    window->service();
  }
  void TearDown() override {
    delete window;
    delete app;
    HeadlessTest::TearDown();
  }
  void pump() { PumpMessages(); }
  static std::uint8_t screen(int x, int y) { return plat::headless::PixelAt(x, y); }

  OMApp* app = nullptr;
  OMTrinketWindow* window = nullptr;
};
