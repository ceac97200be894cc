// The six backgrounds of the passages. Things that move (the sun, birds, signs, smoke, Mit) are
// animations over them and are left out here; each door is drawn shut, as the passage pictures
// draw it before Quillby opens it.

#include <cmath>
#include <initializer_list>
#include <utility>

#include "picture/passage_drawings.h"

namespace picture::passage {
namespace {

constexpr Colour kGlass{0.72, 0.90, 1.0};
constexpr Colour kStone{0.78, 0.76, 0.72};

constexpr DoorScene kDoorScenes[] = {
    {460, {kWood, {0.20, 0.62, 0.62}, DoorLook::kPlanks, true}, LabelShop},
    {470, {{0.80, 0.22, 0.24}, {1.0, 0.80, 0.28}, DoorLook::kStar, false}, CardTent},
    {470, {{0.45, 0.28, 0.18}, {0.72, 0.42, 0.25}, DoorLook::kBraces, false}, SortingShed},
    {500, {{0.96, 0.94, 0.88}, {0.30, 0.50, 0.88}, DoorLook::kPlanks, true}, HomeHill},
};

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_sub_path(cr);
  for (auto [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

void shutDoor(cairo_t* cr, const DoorScene& scene) {
  cairo_save(cr);
  cairo_translate(cr, scene.doorX, kDoorTop);
  door(cr, scene.look, 0);
  cairo_restore(cr);
  roundedRect(cr, scene.doorX - 8, kPathY - 2, kDoorWidth + 16, 10, 4);
  fillOutlined(cr, kStone);
}

void roundWindow(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r + 5);
  fillOutlined(cr, kWhite);
  circle(cr, x, y, r);
  fillOutlined(cr, kGlass, 2);
  set(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x, y + r);
  cairo_stroke(cr);
}

// The sandy path along which Quillby walks, from the left edge to x.
void path(cairo_t* cr, double x) {
  roundedRect(cr, -30, kPathY - 14, x + 30, 30, 15);
  fillOutlined(cr, kSand);
}

void flowerBed(cairo_t* cr, double x, double y) {
  const Colour colours[] = {{0.95, 0.30, 0.35}, {1.0, 0.80, 0.2}, {0.95, 0.55, 0.75}};
  for (int i = 0; i < 5; ++i)
    tulip(cr, x + 26 * i, y, 26 + 6 * (i % 2), (i % 3 - 1) * 3.0, colours[i % 3]);
}

// The house Quillby comes home to, with its chimney at (590, 154) for the smoke.
void house(cairo_t* cr) {
  cairo_rectangle(cr, 588, 156, 28, 60);
  fillOutlined(cr, {0.74, 0.36, 0.28});
  cairo_rectangle(cr, 583, 150, 38, 10);
  fillOutlined(cr, {0.55, 0.27, 0.22});
  roundedRect(cr, 446, 222, 184, 194, 4);
  fillOutlined(cr, {0.99, 0.95, 0.86});
  polygon(cr, {{426, 232}, {538, 150}, {650, 232}});
  fillOutlined(cr, {0.90, 0.34, 0.30}, 3);
  roundedRect(cr, 420, 224, 236, 14, 7);
  fillOutlined(cr, {0.72, 0.24, 0.22});
  roundWindow(cr, 471, 300, 15);
  shutDoor(cr, kDoorScenes[3]);
  flowerBed(cr, 456, 468);
}

}  // namespace

const DoorScene* FindDoorScene(int scene) {
  if (scene < 0 || scene >= static_cast<int>(std::size(kDoorScenes))) return nullptr;
  return &kDoorScenes[scene];
}

bool LabelShop(cairo_t* cr, int w, int h, const Args&, std::string*) {
  landscape(cr, w, h, 360);
  cloud(cr, 40, 80, 0.9);
  cloud(cr, 250, 56, 0.7);
  tree(cr, 70, 392, 1.0);
  flowerBed(cr, 150, 470);
  path(cr, 520);

  roundedRect(cr, 392, 222, 236, 194, 6);
  fillOutlined(cr, {0.99, 0.91, 0.66});
  polygon(cr, {{372, 232}, {510, 168}, {648, 232}});
  fillOutlined(cr, {0.93, 0.45, 0.30}, 3);
  roundedRect(cr, 366, 224, 288, 14, 7);
  fillOutlined(cr, {0.78, 0.30, 0.22});
  roundWindow(cr, 424, 300, 16);
  roundWindow(cr, 598, 300, 16);
  shutDoor(cr, kDoorScenes[0]);
  // The bracket that the shop's sign hangs from, its hook at (330, 242).
  outlinedLine(cr, kWood, 5, 392, 272, 362, 240);
  outlinedLine(cr, kWood, 8, 394, 240, 322, 240);
  set(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, 330, 246, 4, -kPi / 2, 3 * kPi / 2);
  cairo_stroke(cr);
  return true;
}

bool CardTent(cairo_t* cr, int w, int h, const Args&, std::string* error) {
  landscape(cr, w, h, 360);
  cloud(cr, 200, 84, 0.8);
  cloud(cr, 330, 46, 0.6);
  blob(cr, {0.36, 0.68, 0.30}, [&] {
    circle(cr, 40, 370, 34);
    circle(cr, 86, 360, 40);
    circle(cr, 130, 374, 30);
  });
  flowerBed(cr, 150, 470);
  path(cr, 520);

  // A striped tent with a plain front round its door.
  cairo_save(cr);
  cairo_rectangle(cr, 384, 222, 242, 192);
  cairo_clip(cr);
  for (int i = 0; i < 12; ++i) {
    set(cr, i % 2 ? Colour{1.0, 0.97, 0.92} : Colour{0.92, 0.30, 0.30});
    cairo_rectangle(cr, 384 + 22 * i, 222, 22, 192);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_rectangle(cr, 384, 222, 242, 192);
  set(cr, kInk);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);
  roundedRect(cr, 446, 236, 148, 184, 10);
  fillOutlined(cr, {1.0, 0.93, 0.72});
  polygon(cr, {{366, 230}, {505, 118}, {644, 230}});
  fillOutlined(cr, {0.92, 0.30, 0.30}, 3);
  for (int i = 0; i < 13; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 377 + 22 * i, 228, 11, 0, kPi);
    cairo_close_path(cr);
    fillOutlined(cr, i % 2 ? Colour{0.92, 0.30, 0.30} : Colour{1.0, 0.97, 0.92}, 2);
  }
  outlinedLine(cr, kWood, 4, 505, 120, 505, 78);
  polygon(cr, {{507, 78}, {542, 88}, {507, 100}});
  fillOutlined(cr, {1.0, 0.82, 0.2}, 2);
  shutDoor(cr, kDoorScenes[1]);

  // The board at the way in: a picture card and its word card, and what is played inside.
  outlinedLine(cr, kWood, 7, 256, 330, 256, 402);
  outlinedLine(cr, kWood, 7, 344, 330, 344, 402);
  roundedRect(cr, 232, 244, 136, 96, 10);
  fillOutlined(cr, {0.30, 0.55, 0.90}, 3);
  for (double x : {248.0, 310.0}) {
    roundedRect(cr, x, 254, 42, 50, 6);
    fillOutlined(cr, kWhite, 2);
  }
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 7 : 16;
    cairo_line_to(cr, 269 + r * std::cos(a), 280 + r * std::sin(a));
  }
  cairo_close_path(cr);
  fillOutlined(cr, {1.0, 0.80, 0.15}, 2);
  return word(cr, "star", 331, 279, 17, kInk, error) &&
         word(cr, "match", 300, 322, 26, kWhite, error);
}

bool SortingShed(cairo_t* cr, int w, int h, const Args&, std::string* error) {
  landscape(cr, w, h, 360);
  cloud(cr, 170, 90, 0.8);
  cloud(cr, 300, 54, 0.6);
  // Mit's tree, with bananas.
  tree(cr, 96, 392, 1.0);
  for (auto [x, y] : {std::pair{70.0, 262.0}, {120.0, 254.0}}) {
    for (int k = -1; k <= 1; ++k) {
      // A banana hanging from the bunch's stem at (x, y).
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, k * 0.45);
      cairo_move_to(cr, -3, 0);
      cairo_curve_to(cr, -14, 10, -10, 26, 2, 30);
      cairo_curve_to(cr, -3, 22, -2, 10, 4, 0);
      cairo_close_path(cr);
      cairo_restore(cr);
      fillOutlined(cr, {1.0, 0.86, 0.25}, 2);
    }
  }
  flowerBed(cr, 170, 470);
  path(cr, 530);

  // The shed where the sorting machine lives, its chimney top at (583, 142).
  cairo_rectangle(cr, 570, 150, 28, 60);
  fillOutlined(cr, {0.70, 0.35, 0.28});
  cairo_rectangle(cr, 564, 142, 40, 10);
  fillOutlined(cr, {0.50, 0.25, 0.20});
  roundedRect(cr, 384, 214, 244, 202, 4);
  fillOutlined(cr, {0.82, 0.30, 0.24});
  set(cr, {0.66, 0.22, 0.18});
  cairo_set_line_width(cr, 2);
  for (double x = 408; x < 628; x += 24) {
    cairo_move_to(cr, x, 218);
    cairo_line_to(cr, x, 412);
  }
  cairo_stroke(cr);
  polygon(cr, {{364, 222}, {506, 132}, {648, 222}});
  fillOutlined(cr, {0.96, 0.74, 0.26}, 3);
  roundedRect(cr, 358, 214, 296, 14, 7);
  fillOutlined(cr, {0.80, 0.55, 0.16});
  roundedRect(cr, 474, 222, 92, 32, 6);
  fillOutlined(cr, {1.0, 0.95, 0.82});
  // The crank's shaft runs from its wheel (centre 418, 318) into the shed.
  cairo_rectangle(cr, 418, 310, 40, 16);
  fillOutlined(cr, {0.62, 0.64, 0.68});
  shutDoor(cr, kDoorScenes[2]);
  return word(cr, "sort", 520, 237, 26, kInk, error);
}

bool Station(cairo_t* cr, int w, int h, const Args&, std::string*) {
  landscape(cr, w, h, 372);
  cloud(cr, 250, 80, 0.8);
  cloud(cr, 400, 50, 0.6);

  // The station house; its lit sign stands in front of the gable.
  roundedRect(cr, 14, 244, 196, 152, 4);
  fillOutlined(cr, {1.0, 0.80, 0.55});
  polygon(cr, {{-4, 252}, {112, 180}, {228, 252}});
  fillOutlined(cr, {0.35, 0.66, 0.45}, 3);
  roundedRect(cr, -8, 244, 240, 14, 7);
  fillOutlined(cr, {0.24, 0.50, 0.34});
  cairo_save(cr);
  cairo_translate(cr, 30, 258);
  cairo_scale(cr, 0.9, 0.9);
  door(cr, {kWood, {0.30, 0.50, 0.88}, DoorLook::kPlanks, true}, 0);
  cairo_restore(cr);
  roundWindow(cr, 168, 312, 16);

  // The platform, the rails on their sleepers, the grass in front.
  cairo_rectangle(cr, -10, 392, w + 20, 16);
  fillOutlined(cr, {0.86, 0.85, 0.82});
  cairo_rectangle(cr, -10, 408, w + 20, 24);
  fillOutlined(cr, {0.82, 0.50, 0.40});
  set(cr, {0.66, 0.38, 0.30});
  cairo_set_line_width(cr, 2);
  for (double x = 20; x < w; x += 48) {
    cairo_move_to(cr, x, 410);
    cairo_line_to(cr, x, 430);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, -10, 432, w + 20, 22);
  fillOutlined(cr, {0.72, 0.68, 0.62});
  for (double x = 4; x < w; x += 28) {
    cairo_rectangle(cr, x, 438, 16, 12);
    fillOutlined(cr, kWood, 2);
  }
  cairo_rectangle(cr, -10, 440, w + 20, 6);
  fillOutlined(cr, {0.55, 0.58, 0.64}, 2);
  return true;
}

bool HomeHill(cairo_t* cr, int w, int h, const Args&, std::string*) {
  landscape(cr, w, h, 360);
  cloud(cr, 250, 70, 0.8);
  cloud(cr, 420, 44, 0.6);
  // The hill the path goes over: its top follows HillPath().
  cairo_move_to(cr, -10, h + 10);
  for (int x = -10; x <= w + 10; x += 5) cairo_line_to(cr, x, HillPath(x) + 6);
  cairo_line_to(cr, w + 10, h + 10);
  cairo_close_path(cr);
  fillOutlined(cr, {0.45, 0.76, 0.33});
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, -20, HillPath(-20));
    for (int x = -15; x <= 520; x += 5) cairo_line_to(cr, x, HillPath(x));
    set(cr, pass == 0 ? kInk : kSand);
    cairo_set_line_width(cr, pass == 0 ? 24 + 2 * kOutline : 24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  flowerBed(cr, 150, 470);
  house(cr);
  return true;
}

bool HomeGarden(cairo_t* cr, int w, int h, const Args&, std::string*) {
  landscape(cr, w, h, 360);
  cloud(cr, 170, 70, 0.7);
  cloud(cr, 480, 50, 0.6);
  // The hill Quillby rolls down: its top follows GardenSlope().
  cairo_move_to(cr, -10, h + 10);
  for (int x = -10; x <= w + 10; x += 5) cairo_line_to(cr, x, GardenSlope(x) + 2);
  cairo_line_to(cr, w + 10, h + 10);
  cairo_close_path(cr);
  fillOutlined(cr, {0.45, 0.76, 0.33});
  set(cr, {0.36, 0.66, 0.26});
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto [x, y] : {std::pair{60.0, 300.0}, {160.0, 330.0}, {250.0, 400.0}, {90.0, 380.0}}) {
    cairo_move_to(cr, x - 6, y - 8);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + 6, y - 8);
  }
  cairo_stroke(cr);
  house(cr);
  return true;
}

}  // namespace picture::passage
