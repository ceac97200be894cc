// Opens the frame with one child window, composes a picture in an 8-bit memory canvas with the
// window's palette and copies it to the window whenever the window paints. Runs for the given
// number of milliseconds (default 4000), then ends. Given a font library as well, the picture is a
// page of text in its five reading fonts instead.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/window.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "gfx/wnd_canvas.h"
#include "platform/platform.h"
#include "res/istream_dll16.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 240;

// Entries 10 to 245: a hue ramp in the first half, a grey ramp in the second.
std::vector<OMColor> demoPalette() {
  std::vector<OMColor> colors(256);
  for (int i = 10; i < 128; ++i) {
    const int t = (i - 10) * 6 * 255 / 118;
    const int phase = t / 255, f = t % 255;
    int r = 0, g = 0, b = 0;
    switch (phase) {
      case 0:
        r = 255;
        g = f;
        break;
      case 1:
        r = 255 - f;
        g = 255;
        break;
      case 2:
        g = 255;
        b = f;
        break;
      case 3:
        g = 255 - f;
        b = 255;
        break;
      case 4:
        r = f;
        b = 255;
        break;
      default:
        r = 255;
        b = 255 - f;
        break;
    }
    colors[i] = OMColor(static_cast<std::uint16_t>(r << 8), static_cast<std::uint16_t>(g << 8),
                        static_cast<std::uint16_t>(b << 8));
  }
  for (int i = 128; i < 246; ++i) {
    const auto v = static_cast<std::uint16_t>(((i - 128) * 255 / 117) << 8);
    colors[i] = OMColor(v, v, v);
  }
  return colors;
}

void compose(OMMemCanvas& c) {
  std::uint8_t* pixels = c.pixels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      pixels[y * c.rowBytes() + x] = static_cast<std::uint8_t>(128 + (x + y) * 117 / (kW + kH));
  c.frame = 0;
  for (int k = 0; k < 8; ++k) {
    c.fillColor = OMColor(0, 0, 0, 10 + k * 14);
    c.draw(OMRect(16 + k * 36, 20, 16 + k * 36 + 28, 100));
  }
  c.fill = 1;
  c.frame = 1;
  c.penSize = 3;
  c.fillColor = OMColor(0, 0, 0, 252);  // static blue
  c.frameColor = OMColor(0xFF00, 0xFF00, 0);
  OMRegion ellipse;
  ellipse.set(40, 120, 280, 220, 1);
  c.draw(ellipse);
  c.penSize = 1;
  c.frameColor = OMColor(0, 0, 0, 249);  // static red
  for (int x = 0; x < kW; x += 20) c.draw(x, kH - 1, kW - 1 - x, 110);
}

// Each game font in turn on a cream page, one line each, with a coloured band behind the ink.
void composeFonts(OMMemCanvas& c, const std::string& fontLibrary) {
  std::uint8_t* pixels = c.pixels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) pixels[y * c.rowBytes() + x] = x < 10 ? 40 : 245;
  static const char* const kLines[] = {"Quillby", "a big red bag", "cat", "Sam and Pip",
                                       "Put the b words on the shelf."};
  int baseline = 4;
  for (short id = 500; id <= 504; ++id) {
    OMIStreamDLL16 stream(id, "NFNT", fontLibrary.c_str(), -1, nullptr);
    OMNFNTFont font(&stream);
    if (!font.isLoaded()) continue;
    baseline += font.getAscent();
    c.font = &font;
    c.textColor = OMColor(0, 0, 0, 20 + (id - 500) * 20);
    c.draw(4, baseline, kLines[id - 500]);
    baseline += font.getDescent() + 2;
    c.font = nullptr;
  }
}

struct Demo {
  OMWindow* window;
  OMMemCanvas* picture;
  void draw() { window->canvas()->blt(picture, 0, 0, kW, kH, 0, 0, plat::SRCCOPY, nullptr); }
};

}  // namespace

int main(int argc, char** argv) {
  const long runMs = argc > 1 ? std::atol(argv[1]) : 4000;
  plat::Options options;
  std::string error;
  if (!plat::Start(options, &error)) {
    std::fprintf(stderr, "canvas-demo: %s\n", error.c_str());
    return 1;
  }
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor(0, 0x8000, 0x8000));
  const std::vector<OMColor> palette = demoPalette();
  auto* window = new OMWindow(OMRect(160, 120, 160 + kW, 120 + kH), 0, 1);
  window->canvas()->setPalette(palette.data());
  OMMemCanvas picture(kW, kH, 8);
  picture.setPalette(palette.data());
  if (argc > 2)
    composeFonts(picture, argv[2]);
  else
    compose(picture);
  Demo demo{window, &picture};
  const OMLinkToObj<Demo> drawLink(&demo, &Demo::draw);
  window->drawSetLink(&drawLink);
  window->bringToTop();
  app->setRunLimit(runMs);
  app->run();
  delete window;
  delete app;
  plat::Stop();
  return 0;
}
