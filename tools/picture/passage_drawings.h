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
bool Station(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool HomeGarden(cairo_t* cr, int w, int h, const Args& args, std::string* error);

// The doors of the scenes stand with their top at kDoorTop and their bottom on the path.
inline constexpr int kDoorTop = kPathY + 2 - kDoorHeight;

// The top of the hill in the garden that Quillby rolls down, at x.
double GardenSlope(double x);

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
bool Bird(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Butterfly(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Tulips(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Bunting(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool LabelSign(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Smoke(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool CrankWheel(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool StationSign(cairo_t* cr, int w, int h, const Args& args, std::string* error);
bool Signal(cairo_t* cr, int w, int h, const Args& args, std::string* error);

}  // namespace picture::passage
