/*
 * Lays out headings and labelled cells in wrapping rows, then renders them onto one white PNG
 * page. heading and add only record entries. write works in two passes: it first measures labels
 * on a scratch surface to place every entry and find the page height, then draws each entry where
 * it was placed, with its Draw clipped to its cell.
 */
#include "picture/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace picture {
namespace {

constexpr double kGap = 10, kLabel = 16, kHeading = 24, kFontSize = 11;

void labelFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

}  // namespace

void ContactSheet::heading(const std::string& text) {
  entries_.push_back({true, text, 0, 0, nullptr});
}

void ContactSheet::add(const std::string& label, double width, double height, Draw draw) {
  entries_.push_back({false, label, width, height, std::move(draw)});
}

bool ContactSheet::write(const std::string& path, std::string* error) const {
  // Lay the cells out first, on a scratch context that measures the labels.
  struct Placed {
    const Entry* entry;
    double x, y, width;
  };
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  labelFont(measure, kFontSize);
  std::vector<Placed> placed;
  double x = kGap, y = kGap, rowHeight = 0;
  // newRow moves y past the current row only when that row holds a cell (x beyond kGap). Take a
  // 400-wide page and cells 150 wide and 100 high: cells go at x 10 and 170, and the third wraps
  // because 330 + 150 > 390. y then moves from 10 to 10 + 116 + 10 = 136.
  const auto newRow = [&] {
    if (x > kGap) y += rowHeight + kGap;
    x = kGap;
    rowHeight = 0;
  };
  for (const Entry& e : entries_) {
    if (e.heading) {
      newRow();
      placed.push_back({&e, x, y, 0});
      y += kHeading;
      continue;
    }
    // A cell is as wide as its picture or its label, whichever is wider, rounded up; the first
    // cell of a row is placed even if it overflows the page.
    const double width = std::ceil(std::max(e.width, textWidth(measure, e.label)));
    if (x > kGap && x + width > page_width_ - kGap) newRow();
    placed.push_back({&e, x, y, width});
    x += width + kGap;
    rowHeight = std::max(rowHeight, std::ceil(e.height) + kLabel);
  }
  newRow();
  cairo_destroy(measure);
  cairo_surface_destroy(scratch);

  // After the final newRow, y sits below the last row; an empty sheet still gets a page 20 pixels
  // high.
  const int height = static_cast<int>(std::max(y, 2 * kGap));
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page_width_, height);
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  bool ok = true;
  for (const Placed& p : placed) {
    const Entry& e = *p.entry;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.3);
    if (e.heading) {
      labelFont(cr, kFontSize + 3);
      cairo_move_to(cr, p.x, p.y + kHeading - 8);
      cairo_show_text(cr, e.label.c_str());
      continue;
    }
    labelFont(cr, kFontSize);
    cairo_move_to(cr, p.x, p.y + e.height + kLabel - 4);
    cairo_show_text(cr, e.label.c_str());
    // A faint frame shows the cell's bounds, so a picture's own edges can be judged.
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, p.x + 0.5, p.y + 0.5, e.width - 1, e.height - 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rectangle(cr, 0, 0, e.width, e.height);
    cairo_clip(cr);
    // A failing Draw stops the page with the error it set, and nothing is left on disk.
    ok = e.draw(cr, error);
    cairo_restore(cr);
    if (!ok) break;
  }
  cairo_destroy(cr);
  // The page goes to a side file first and is renamed over path only once fully written, so path
  // never holds a partial image.
  const std::string part = path + ".part";
  if (ok && cairo_surface_write_to_png(page, part.c_str()) != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + part;
    ok = false;
  }
  cairo_surface_destroy(page);
  if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
    *error = "cannot write " + path;
    ok = false;
  }
  if (!ok) std::remove(part.c_str());
  return ok;
}

}  // namespace picture
