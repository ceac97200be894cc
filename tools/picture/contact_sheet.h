#pragma once

// A contact sheet: labelled pictures in rows on one white page, for people to look the art over
// (every pose of the cast both ways, every part of the props, every word picture). Labels use
// Cairo's own simple text: the sheet is for grown-ups, not part of the game.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace picture {

class ContactSheet {
 public:
  // Draws a cell's picture with the cell's top-left at the context's (0, 0).
  using Draw = std::function<bool(cairo_t*, std::string*)>;

  explicit ContactSheet(int page_width) : page_width_(page_width) {}
  // A title on a row of its own; the cells after it start a new row.
  void heading(const std::string& text);
  // A picture of the given size with its label under it; rows wrap at the page's width.
  void add(const std::string& label, double width, double height, Draw draw);
  // The page as a PNG file, written whole or not at all.
  bool write(const std::string& path, std::string* error) const;

 private:
  struct Entry {
    bool heading = false;
    std::string label;
    double width = 0, height = 0;
    Draw draw;
  };
  int page_width_;
  std::vector<Entry> entries_;
};

}  // namespace picture
