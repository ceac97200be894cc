#pragma once

// Picture sources for the content build. An art file is plain text, one statement a line ('#'
// starts a comment):
//   rate N                         frames per second
//   picture W H DRAWING [ARGS...]  the next picture: a W x H drawing made by a named drawing
//   function sequence                       starts a sequence; the step lines below belong to it
//   step X Y CEL                   show picture CEL at (X, Y) from the animation's origin
//   pause | repeat | hold | end    command steps
// The same file always gives the same pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "picture/aseq_writer.h"
#include "picture/drawings.h"
#include "picture/image.h"

namespace picture {

struct PictureSpec {
  int width = 0;
  int height = 0;
  std::string drawing;
  std::vector<double> args;
  int line = 0;
};

struct Art {
  int frame_rate = 0;
  std::vector<PictureSpec> pictures;
  std::vector<std::vector<Step>> sequences;
};

bool ParseArt(const std::string& path, Art* art, std::string* error);

// Draws one picture; fails on an unknown drawing or wrong arguments.
bool Render(const PictureSpec& described, Image* image, std::string* error);

}  // namespace picture
