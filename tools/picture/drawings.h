#pragma once

// The drawings that stay code because they are procedural (emoji from the colour font, smoke, a
// turning wheel), each used by name from the art's sources.

#include <cairo.h>

#include <string>
#include <vector>

namespace picture {

bool HasDrawing(const std::string& name);
// Draws into a w x h box at the context's (0, 0); fails on an unknown drawing or wrong arguments.
bool DrawNamed(cairo_t* cr, const std::string& name, int w, int h, const std::vector<double>& args,
               std::string* error);

}  // namespace picture
