// The pictures of Quillby's passages: going in at a door, boarding the word train and riding it
// away, rolling down the garden hill.

#include "picture/passage_drawings.h"

#include <algorithm>
#include <cmath>

namespace picture::passage {
namespace {

// The word train stands with its wheels on the station's rails (y = 440); the boarding pictures
// cover the platform from where Quillby stands to the engine's front.
constexpr int kTrainX = 262, kTrainY = 234;
constexpr int kBoardingLeft = 150, kBoardingTop = 170;
// Where Quillby's picture stands when he sits in the carriage, from the train's top-left.
constexpr int kRiderX = 14, kRiderY = 36;

void wheel(cairo_t* cr, double x, double y, double r, double turn) {
  circle(cr, x, y, r);
  fillOutlined(cr, {1.0, 0.80, 0.20});
  set(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  for (int k = 0; k < 4; ++k) {
    const double a = turn * kPi / 8 + k * kPi / 4;
    cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_stroke(cr);
  circle(cr, x, y, r * 0.3);
  fillOutlined(cr, {0.90, 0.28, 0.25}, 2);
}

// Three puffs rising from the chimney; each turn of the wheels moves them a quarter of the way.
void smoke(cairo_t* cr, double turn) {
  for (int i = 2; i >= 0; --i) {
    const double t = std::fmod(turn / 4 + i / 3.0, 1.0);
    circle(cr, 300 - 26 * t, 70 - 58 * t, 6 + 10 * t);
    fillOutlined(cr, {0.96, 0.96, 0.98}, 2);
  }
}

// The train with its top-left at (0, 0); `rider` draws whoever sits in the carriage, between its
// seat and its side.
template <class Rider>
bool train(cairo_t* cr, double turn, const Rider& rider) {
  smoke(cr, turn);
  // The carriage.
  roundedRect(cr, 18, 100, 124, 40, 8);
  fillOutlined(cr, {0.90, 0.30, 0.30});
  if (!rider()) return false;
  roundedRect(cr, 6, 128, 150, 58, 8);
  fillOutlined(cr, {0.30, 0.68, 0.45});
  cairo_rectangle(cr, 6, 150, 150, 8);
  fillOutlined(cr, {1.0, 0.85, 0.25}, 2);
  cairo_rectangle(cr, 152, 168, 22, 6);
  fillOutlined(cr, {0.30, 0.30, 0.35}, 2);
  wheel(cr, 42, 188, 18, turn);
  wheel(cr, 120, 188, 18, turn);
  // The engine: chimney, boiler, dome, cab.
  cairo_move_to(cr, 292, 124);
  cairo_line_to(cr, 288, 84);
  cairo_line_to(cr, 312, 84);
  cairo_line_to(cr, 308, 124);
  cairo_close_path(cr);
  fillOutlined(cr, {0.28, 0.25, 0.26});
  roundedRect(cr, 284, 76, 32, 10, 4);
  fillOutlined(cr, {1.0, 0.80, 0.20}, 2);
  roundedRect(cr, 228, 120, 100, 66, 30);
  fillOutlined(cr, {0.90, 0.28, 0.25});
  for (double x : {258.0, 292.0}) {
    cairo_rectangle(cr, x, 121, 7, 64);
    fillOutlined(cr, {1.0, 0.80, 0.20}, 2);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, 262, 121, 12, kPi, 2 * kPi);
  cairo_close_path(cr);
  fillOutlined(cr, {1.0, 0.80, 0.20}, 2);
  circle(cr, 326, 136, 6);
  fillOutlined(cr, {1.0, 0.95, 0.60}, 2);
  roundedRect(cr, 172, 92, 66, 96, 6);
  fillOutlined(cr, {0.30, 0.50, 0.88});
  roundedRect(cr, 186, 106, 38, 32, 6);
  fillOutlined(cr, {0.72, 0.90, 1.0}, 2);
  roundedRect(cr, 164, 84, 82, 14, 7);
  fillOutlined(cr, {0.72, 0.24, 0.22});
  cairo_rectangle(cr, 168, 182, 160, 8);
  fillOutlined(cr, {0.30, 0.30, 0.35}, 2);
  cairo_move_to(cr, 326, 178);
  cairo_line_to(cr, 342, 206);
  cairo_line_to(cr, 326, 206);
  cairo_close_path(cr);
  fillOutlined(cr, {1.0, 0.80, 0.20}, 2);
  wheel(cr, 204, 184, 22, turn);
  wheel(cr, 268, 190, 16, turn);
  wheel(cr, 306, 190, 16, turn);
  const double a = turn * kPi / 2;
  outlinedLine(cr, {0.75, 0.76, 0.80}, 4, 204 + 13 * std::cos(a), 184 + 13 * std::sin(a),
               268 + 9 * std::cos(a), 190 + 9 * std::sin(a));
  return true;
}

double smoothstep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

double GardenSlope(double x) {
  return 250 + 160 * smoothstep((x - 150) / 250);
}

bool WordTrain(cairo_t* cr, int, int, const Args& args, std::string* error) {
  if (!WantArgs(args, 2, "word_train", error)) return false;
  const int rider = static_cast<int>(args[1]);
  return train(cr, args[0], [&] {
    return rider == 0 || pasteWavingQuillby(cr, rider == 1, kRiderX, kRiderY, error);
  });
}

bool TrainBoarding(cairo_t* cr, int, int, const Args& args, std::string* error) {
  if (!WantArgs(args, 4, "train_boarding", error)) return false;
  const int x = static_cast<int>(args[0]) - kTrainX, y = static_cast<int>(args[1]) - kTrainY;
  const bool inside = args[3] != 0;
  cairo_translate(cr, kTrainX - kBoardingLeft, kTrainY - kBoardingTop);
  if (!train(cr, 0, [&] { return !inside || pasteQuillby(cr, args[2], x, y, error); }))
    return false;
  return inside || pasteQuillby(cr, args[2], x, y, error);
}

bool QuillbyBall(cairo_t* cr, int w, int h, const Args& args, std::string* error) {
  if (!WantArgs(args, 1, "quillby_ball", error)) return false;
  const double cx = w / 2.0, cy = h / 2.0, a = 2 * kPi * args[0];
  blob(cr, {0.50, 0.32, 0.20}, [&] {
    for (int k = 0; k < 14; ++k) {
      const double q = a + k * 2 * kPi / 14;
      cairo_move_to(cr, cx + 30 * std::cos(q - 0.2), cy + 30 * std::sin(q - 0.2));
      cairo_line_to(cr, cx + 44 * std::cos(q), cy + 44 * std::sin(q));
      cairo_line_to(cr, cx + 30 * std::cos(q + 0.2), cy + 30 * std::sin(q + 0.2));
      cairo_close_path(cr);
    }
    circle(cr, cx, cy, 34);
  });
  // His tucked-in face turns with the ball.
  const double dx = std::cos(a + kPi / 7), dy = std::sin(a + kPi / 7);
  circle(cr, cx + 12 * dx, cy + 12 * dy, 18);
  fillOutlined(cr, {0.99, 0.87, 0.68});
  circle(cr, cx + 27 * dx, cy + 27 * dy, 5);
  fillOutlined(cr, kInk, 1);
  set(cr, kInk);
  cairo_set_line_width(cr, 2);
  const double ex = cx + 10 * dx - 7 * dy, ey = cy + 10 * dy + 7 * dx;
  cairo_arc(cr, ex, ey, 4, a + kPi / 7 - kPi / 2, a + kPi / 7 + kPi / 2);
  cairo_stroke(cr);
  return true;
}

bool QuillbyWave(cairo_t* cr, int, int, const Args& args, std::string* error) {
  return WantArgs(args, 1, "quillby_wave", error) &&
         pasteWavingQuillby(cr, static_cast<int>(args[0]), 0, 0, error);
}

}  // namespace picture::passage
