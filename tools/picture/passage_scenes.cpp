// The backgrounds still drawn by code: the station and the garden. Things that move (the sun,
// birds, signs, smoke) are animations over them and are left out here.

#include <cmath>
#include <initializer_list>
#include <utility>

#include "picture/passage_drawings.h"

namespace picture::passage {
namespace {

constexpr Colour kGlass{0.72, 0.90, 1.0};
constexpr Colour kStone{0.78, 0.76, 0.72};

// Quillby's own door, as the garden's house shows it shut.
constexpr int kHomeDoorX = 500;
constexpr DoorLook kHomeDoor{{0.96, 0.94, 0.88}, {0.30, 0.50, 0.88}, DoorLook::kPlanks, true};

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_sub_path(cr);
  for (auto [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

void shutDoor(cairo_t* cr, int doorX, const DoorLook& look) {
  cairo_save(cr);
  cairo_translate(cr, doorX, kDoorTop);
  door(cr, look, 0);
  cairo_restore(cr);
  roundedRect(cr, doorX - 8, kPathY - 2, kDoorWidth + 16, 10, 4);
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
  shutDoor(cr, kHomeDoorX, kHomeDoor);
  flowerBed(cr, 456, 468);
}

}  // namespace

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
