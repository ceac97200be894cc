#pragma once

// Shapes, the reading face, pasted figures and the common landscape that the passage pictures
// (the short scenes between the menu and the activities) are made of. Same flat style as the other
// drawings: bright fills, bold dark outlines, round shapes.

#include <cairo.h>

#include <string>
#include <vector>

#include "picture/shapes.h"

namespace picture::passage {

// Quillby's walking picture (the "quillby_walk" drawing) is 130 x 120 with his feet 114 pixels
// below its top; on the paths of the scenes his feet stand on y = kPathY.
inline constexpr int kQuillbyWidth = 130, kQuillbyHeight = 120, kQuillbyFeet = 114;
inline constexpr int kPathY = 410;

inline constexpr Colour kFur{0.86, 0.64, 0.40};
inline constexpr Colour kWood{0.62, 0.40, 0.22};
inline constexpr Colour kLeaf{0.30, 0.62, 0.25};
inline constexpr Colour kSand{0.97, 0.86, 0.60};

// Whether a drawing got its count of numbers; says what it wants when not.
bool WantArgs(const std::vector<double>& args, std::size_t count, const char* drawing,
              std::string* error);

// A rectangle with a half-circle top (a doorway), its bottom edge at y + h.
void arch(cairo_t* cr, double x, double y, double w, double h);
// A round tree standing on y.
void tree(cairo_t* cr, double x, double y, double scale);
// A tulip on a curved stem from (x, y), its head at (x + lean, y - height).
void tulip(cairo_t* cr, double x, double y, double height, double lean, Colour petals);

// Sky, a paler band above the hills, the far hills and the meadow from y = meadow down.
void landscape(cairo_t* cr, int w, int h, double meadow);

// A word in the reading face (bold), centred on (cx, cy).
bool word(cairo_t* cr, const char* text, double cx, double cy, double size, Colour colour,
          std::string* error);

// Quillby walking (phase 0..1 through his rig's walk) with the top-left of his picture at (x, y),
// pixel for pixel as the walking picture shows him. The pictures that still draw him from code
// take him from his rig (content/cast/quillby.rig), whose files QuillbyFiles names.
std::vector<std::string> QuillbyFiles();
bool pasteQuillby(cairo_t* cr, double phase, int x, int y, std::string* error);
// Quillby standing and waving a paw above his head: high (1) or lower (0).
bool pasteWavingQuillby(cairo_t* cr, int up, int x, int y, std::string* error);

// The arched door that the scenes' buildings share: 100 x 150 with its frame, drawn with its
// top-left at (0, 0). openness 0 is shut; 1 shows the lit room with the door swung in against
// its left side.
struct DoorLook {
  enum Trim { kPlanks, kStar, kBraces };
  Colour frame, door;
  Trim trim;
  bool window;  // a round window in the door
};
inline constexpr int kDoorWidth = 100, kDoorHeight = 150;
// Where the doorway ends on the right, from the door's left: what passes it is inside the house.
inline constexpr int kDoorwayRight = 90;
void door(cairo_t* cr, const DoorLook& look, double openness);

}  // namespace picture::passage
