#pragma once

// The named drawings of the passages between the main menu and the activities: six 640 x 480
// backgrounds, the pictures of Quillby's passages and the small things that move in the scenes.
// Each has the signature of the art drawings (picture/art.h): the context of a W x H picture and
// the numbers that follow the drawing's name.

#include <cairo.h>

#include <string>
#include <vector>

#include "picture/passage_kit.h"

namespace picture::passage {

using Args = std::vector<double>;

// Backgrounds.
bool LabelShop(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool CardTent(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool SortingShed(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Station(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool HomeHill(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool HomeGarden(cairo_t* cr, int w, int h, const Args& args, std::string* error);

// The scenes with a door that Quillby goes in at: where the door stands (its top is always
// kDoorTop, its bottom on the path) and how it looks; null for another number.
inline constexpr int kDoorTop = kPathY + 2 - kDoorHeight;
struct DoorScene {
  int doorX;
  DoorLook look;
  bool (*background)(cairo_t*, int, int, const Args&, std::string*);
};
const DoorScene* FindDoorScene(int scene);

// The middle of the path over the hill by the house, and the top of the hill in the garden that
// Quillby rolls down, at x.
double HillPath(double x);
double GardenSlope(double x);

// Quillby going in at the door of a scene: args scene (0 label shop, 1 card tent, 2 sorting shed,
// 3 home on the hill), door openness 0..1, Quillby's x on the screen (negative: he is gone in) and
// his walk phase. The picture's right edge is 6 pixels right of the door frame and its top 6
// pixels above it; it holds the door and Quillby, clear elsewhere.
bool DoorPassage(cairo_t* cr, int w, int h, const Args& args, std::string* error);
// The word train: args wheel turn 0..3, rider (0 none, 1 paw up, 2 paw forward).
bool WordTrain(cairo_t* cr, int w, int h, const Args& args, std::string* error);
// Quillby boarding the standing train: args his x and y on the screen, walk phase, and whether he
// is already over the carriage (its side then hides his lower half).
bool TrainBoarding(cairo_t* cr, int w, int h, const Args& args, std::string* error);
// Quillby rolled up into a ball: args turn 0..1.
bool QuillbyBall(cairo_t* cr, int w, int h, const Args& args, std::string* error);
// Quillby waving: args paw up (1) or forward (0).
bool QuillbyWave(cairo_t* cr, int w, int h, const Args& args, std::string* error);

// Things that move in the scenes.
bool Sun(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Bird(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Butterfly(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Tulips(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Bunting(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool LabelSign(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Mit(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Smoke(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool CrankWheel(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool StationSign(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Signal(cairo_t* cr, int w, int h, const Args& args, std::string* error);

}  // namespace picture::passage
