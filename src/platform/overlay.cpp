/*
 * Keeps an optional report panel and draws it, with the menus the menu tracker shows, over the
 * presented picture. Layout is in screen pixels, and Paint scales it into whatever box of a target
 * frame the screen fills, so one layout serves any target size. ShowPanel and ClosePanel call
 * ShowAnew, which marks for redraw both the region the overlay covered before and the one it
 * covers now. While a panel is shown, PanelMouseButton and PanelKey take all input, and a press,
 * Esc, Enter or Space closes it.
 */
#include "platform/overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/menu_tracker.h"
#include "platform/state.h"

namespace plat::overlay {
namespace {

constexpr Rgb kPaper{248, 245, 236};
constexpr Rgb kInk{24, 24, 24};
constexpr Rgb kGreyInk{150, 150, 150};
constexpr Rgb kBorder{70, 60, 50};
constexpr Rgb kHighlight{44, 92, 170};
constexpr Rgb kHighlightInk{255, 255, 255};
constexpr Rgb kRule{190, 184, 170};
constexpr Rgb kBarEmpty{222, 216, 200};
constexpr Rgb kBarFull{232, 160, 32};

constexpr int kPanelTitlePixels = 24;
constexpr int kPanelPixels = 20;
constexpr int kPanelPadding = 16;
constexpr int kBarWidth = 110;
constexpr int kColumnGap = 18;
constexpr int kPanelMargin = 12;

// shownArea is the area ShowAnew last marked, kept so that the next call also redraws what the
// overlay no longer covers.
struct State {
  std::optional<Panel> panel;
  bool swallowRelease = false;  // the press that closed the panel keeps its release too
  Rect shownArea;
};

State& state() {
  static State s;
  return s;
}

// An empty rectangle counts as nothing, so Area can start from an empty Rect and grow.
Rect unite(const Rect& a, const Rect& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The panel's layout at a text size: its rectangle, its line height and its column positions.
struct PanelLayout {
  Rect rect;
  int pixels = kPanelPixels;
  int lineHeight = 0;
  int titleHeight = 0;
  std::vector<int> columns;  // left of each column, from the panel's left
};

// A bar cell (bar >= 0) has a fixed width scaled with the text size: at 10 pixels it is 110 * 10 /
// 20 = 55.
int cellWidth(const PanelCell& cell, int pixels) {
  return cell.bar >= 0 ? kBarWidth * pixels / kPanelPixels : TextWidth(cell.text, pixels, false);
}

// Columns at a text size; returns the panel's width.
int placeColumns(const Panel& panel, int pixels, std::vector<int>* columns) {
  std::vector<int> widths;
  // Each column is as wide as its widest cell over all lines; a line with fewer cells leaves the
  // later columns alone.
  for (const PanelLine& line : panel.lines)
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      if (widths.size() <= c) widths.resize(c + 1, 0);
      widths[c] = std::max(widths[c], cellWidth(line.cells[c], pixels));
    }
  columns->clear();
  int x = kPanelPadding;
  for (const int w : widths) {
    columns->push_back(x);
    x += w + kColumnGap;
  }
  // The gap after the last column is taken back before the right padding: columns 100 and 50 wide
  // sit at 16 and 134, and the width is 202 - 18 + 16 = 200. The bold title at its own size can
  // make the panel wider than its columns.
  return std::max(x - kColumnGap + kPanelPadding,
                  TextWidth(panel.title, kPanelTitlePixels, true) + 2 * kPanelPadding);
}

PanelLayout layoutPanel(const Panel& panel, const Rect& screen) {
  PanelLayout l;
  // A long or wide report shrinks its text so that all of it fits on the screen, with a margin.
  const int rows = static_cast<int>(panel.lines.size());
  // The room left for rows after the margins, the bottom padding and the title band. The text size
  // is chosen so that rows 1.5 times that size fill about this room, between 8 and 20 pixels. A
  // 480-pixel screen gives 480 - 24 - 16 - 48 = 392, and 20 rows get 784 / 60 = 13 pixels, lines
  // of 19, 444 pixels in all.
  const int room = screen.height() - 2 * kPanelMargin - kPanelPadding - kPanelTitlePixels * 2;
  l.pixels = std::clamp(rows > 0 ? room * 2 / (3 * rows) : kPanelPixels, 8, kPanelPixels);
  int width = placeColumns(panel, l.pixels, &l.columns);
  const int widthRoom = screen.width() - 2 * kPanelMargin;
  // When the panel is too wide, the size shrinks in proportion, never below 8, and the columns are
  // placed again at the new size.
  if (width > widthRoom) {
    l.pixels = std::max(8, l.pixels * widthRoom / width);
    width = placeColumns(panel, l.pixels, &l.columns);
  }
  l.lineHeight = l.pixels * 3 / 2;
  l.titleHeight = kPanelTitlePixels * 2;
  // The width and height never exceed the screen's, and the panel is centred in it.
  width = std::min(width, screen.width());
  const int height = std::min(screen.height(), l.titleHeight + rows * l.lineHeight + kPanelPadding);
  const int left = screen.left + (screen.width() - width) / 2;
  const int top = screen.top + (screen.height() - height) / 2;
  l.rect = {left, top, left + width, top + height};
  return l;
}

Rect screenRect() {
  const Screen& s = detail::state().screen;
  return {0, 0, s.width, s.height};
}

// Screen pixels to the target's, in a box that shows the whole screen.
struct Scale {
  Rect box;
  int screenWidth, screenHeight;
  // Positions map in proportion into the box, multiplied in 64 bits so that a coordinate times the
  // box size cannot overflow an int.
  int x(int v) const {
    return box.left + static_cast<int>(static_cast<long long>(v) * box.width() / screenWidth);
  }
  int y(int v) const {
    return box.top + static_cast<int>(static_cast<long long>(v) * box.height() / screenHeight);
  }
  // Sizes follow the horizontal ratio only and never drop below 1, so one-pixel borders and rules
  // stay visible on a small target.
  int size(int v) const {
    return std::max(
        1, static_cast<int>(std::lround(static_cast<double>(v) * box.width() / screenWidth)));
  }
  Rect rect(const Rect& r) const { return {x(r.left), y(r.top), x(r.right), y(r.bottom)}; }
};

// The four strips lie inside r, so the frame never reaches outside the rectangle it outlines.
void frame(const Painter& p, const Rect& r, int thickness, Rgb color) {
  FillRect(p, {r.left, r.top, r.right, r.top + thickness}, color);
  FillRect(p, {r.left, r.bottom - thickness, r.right, r.bottom}, color);
  FillRect(p, {r.left, r.top, r.left + thickness, r.bottom}, color);
  FillRect(p, {r.right - thickness, r.top, r.right, r.bottom}, color);
}

// Text vertically centred in a row.
void rowText(const Painter& p, const Scale& s, int x, const Rect& row, const std::string& text,
             int pixels, bool bold, Rgb ink, Rgb paper) {
  // size * 6 / 5 is taken as the text's line height: a 22-pixel row with 14-pixel text starts (22
  // - 16) / 2 = 3 pixels down.
  const int size = s.size(pixels);
  const Rect r = s.rect(row);
  DrawText(p, s.x(x), r.top + (r.height() - size * 6 / 5) / 2, text, size, bold, ink, paper);
}

void paintMenu(const Painter& p, const Scale& s, const menu::ShownMenu& m) {
  const Rect outer = s.rect(m.rect);
  FillRect(p, outer, kPaper);
  // A drop-down gets a full border, and the bar only a rule along its bottom edge.
  frame(p, outer, m.bar ? 0 : s.size(1), kBorder);
  if (m.bar)
    FillRect(p, {outer.left, outer.bottom - s.size(1), outer.right, outer.bottom}, kBorder);
  for (const menu::ShownItem& item : m.items) {
    const Rect r = s.rect(item.rect);
    if (item.separator) {
      const int mid = (r.top + r.bottom) / 2;
      FillRect(p, {r.left + s.size(4), mid, r.right - s.size(4), mid + s.size(1)}, kRule);
      continue;
    }
    const Rgb paper = item.highlighted ? kHighlight : kPaper;
    const Rgb ink = item.greyed ? kGreyInk : item.highlighted ? kHighlightInk : kInk;
    if (item.highlighted) FillRect(p, r, paper);
    // Drop-down text starts 22 pixels in, leaving room for the check mark drawn 5 pixels in.
    const int textX = m.bar ? item.rect.left + 10 : item.rect.left + 22;
    if (item.checked) rowText(p, s, item.rect.left + 5, item.rect, "\u2713", 14, true, ink, paper);
    rowText(p, s, textX, item.rect, item.text, menu::kFontPixels, false, ink, paper);
    if (item.mnemonic) {
      // The mnemonic's letter is underlined, as desktop menus show it.
      const std::size_t at = item.text.find(item.mnemonic) != std::string::npos
                                 ? item.text.find(item.mnemonic)
                                 : item.text.find(static_cast<char>(std::tolower(item.mnemonic)));
      // The letter is looked for as stored first, then in lower case. The underline spans it,
      // measured as the text's width up to it and up to just past it, and sits two scaled pixels
      // below the baseline.
      if (at != std::string::npos) {
        const int size = s.size(menu::kFontPixels);
        const int x0 = s.x(textX) + TextWidth(item.text.substr(0, at), size, false);
        const int x1 = s.x(textX) + TextWidth(item.text.substr(0, at + 1), size, false);
        const int base = r.top + (r.height() - size * 6 / 5) / 2 + Ascent(size) + s.size(2);
        FillRect(p, {x0, base, x1, base + s.size(1)}, ink);
      }
    }
    // The arrow that marks a submenu is drawn only in drop-downs.
    if (item.submenu && !m.bar)
      rowText(p, s, item.rect.right - 16, item.rect, "\u25B8", 14, false, ink, paper);
  }
}

void paintPanel(const Painter& p, const Scale& s, const Panel& panel) {
  const PanelLayout l = layoutPanel(panel, screenRect());
  const Rect outer = s.rect(l.rect);
  FillRect(p, outer, kPaper);
  frame(p, outer, s.size(2), kBorder);
  const Rect title{l.rect.left, l.rect.top, l.rect.right, l.rect.top + l.titleHeight};
  rowText(p, s, l.rect.left + kPanelPadding, title, panel.title, kPanelTitlePixels, true, kInk,
          kPaper);
  int top = title.bottom;
  for (const PanelLine& line : panel.lines) {
    const Rect row{l.rect.left, top, l.rect.right, top + l.lineHeight};
    for (std::size_t c = 0; c < line.cells.size() && c < l.columns.size(); ++c) {
      const PanelCell& cell = line.cells[c];
      const int x = l.rect.left + l.columns[c];
      if (cell.bar < 0) {
        rowText(p, s, x, row, cell.text, l.pixels, line.heading, kInk, kPaper);
        continue;
      }
      const int width = kBarWidth * l.pixels / kPanelPixels;
      // A bar is inset a quarter line at top and bottom and filled in proportion to its value,
      // clamped to 0..100: a value of 40 fills 44 pixels of a 110-pixel bar.
      const Rect bar{x, row.top + l.lineHeight / 4, x + width, row.bottom - l.lineHeight / 4};
      const Rect filled{bar.left, bar.top, bar.left + width * std::clamp(cell.bar, 0, 100) / 100,
                        bar.bottom};
      FillRect(p, s.rect(bar), kBarEmpty);
      FillRect(p, s.rect(filled), kBarFull);
      frame(p, s.rect(bar), s.size(1), kBorder);
    }
    top += l.lineHeight;
  }
}

}  // namespace

// Replaces any panel already shown.
void ShowPanel(const Panel& panel) {
  state().panel = panel;
  ShowAnew();
}

void ClosePanel() {
  if (!state().panel) return;
  state().panel.reset();
  ShowAnew();
}

const Panel* ShownPanel() {
  return state().panel ? &*state().panel : nullptr;
}

// While a panel is shown, every button event is taken. A press closes it, and swallowRelease makes
// the matching release, which then arrives with no panel, be taken too. The next button event
// clears the flag, so only one release is swallowed.
bool PanelMouseButton(bool down) {
  State& s = state();
  if (!s.panel) {
    const bool swallow = !down && s.swallowRelease;
    s.swallowRelease = false;
    return swallow;
  }
  if (down) {
    ClosePanel();
    s.swallowRelease = true;
  }
  return true;
}

// Every key is taken while the panel is shown, so none reaches the windows beneath; only a press
// of Esc, Enter or Space closes it.
bool PanelKey(int virtualKey, bool down) {
  if (!state().panel) return false;
  if (down && (virtualKey == VK_ESCAPE || virtualKey == VK_RETURN || virtualKey == VK_SPACE))
    ClosePanel();
  return true;
}

bool Visible() {
  return !Area().isEmpty();
}

// The union of the shown menus and the panel, in screen pixels; empty when nothing is shown.
Rect Area() {
  Rect area;
  for (const menu::ShownMenu& m : menu::Shown()) area = unite(area, m.rect);
  if (state().panel) area = unite(area, layoutPanel(*state().panel, screenRect()).rect);
  return area;
}

void ShowAnew() {
  if (!detail::state().backend) return;
  const Rect area = Area();
  const Rect bounds = screenRect();
  Screen& screen = detail::state().screen;
  // Each area is clipped to the screen first. Marking the old area too means the pixels a closed
  // menu or panel leaves bare are redrawn from the picture.
  for (const Rect& r : {state().shownArea, area}) {
    const Rect clipped{std::max(r.left, bounds.left), std::max(r.top, bounds.top),
                       std::min(r.right, bounds.right), std::min(r.bottom, bounds.bottom)};
    if (!clipped.isEmpty()) screen.markRedraw(clipped);
  }
  state().shownArea = area;
}

// Draws into the part of target that box overlaps and returns the target rectangle touched, or an
// empty one when nothing is shown or an input is empty. Menus are drawn first, so the panel covers
// them where they overlap.
Rect Paint(const Frame32& target, const Rect& box, const Screen& screen, PixelOf pixel,
           const void* context) {
  if (box.isEmpty() || screen.width <= 0 || screen.height <= 0 || !target.pixels) return {};
  const Rect area = Area();
  if (area.isEmpty()) return {};
  const Scale s{box, screen.width, screen.height};
  const Rect clip{std::max(0, box.left), std::max(0, box.top), std::min(target.width, box.right),
                  std::min(target.height, box.bottom)};
  const Painter p{target, clip, pixel, context};
  for (const menu::ShownMenu& m : menu::Shown()) paintMenu(p, s, m);
  if (state().panel) paintPanel(p, s, *state().panel);
  const Rect r = s.rect(area);
  return {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
          std::min(r.bottom, clip.bottom)};
}

// Clears the panel, a pending swallowed release and the remembered area, without marking anything
// for redraw.
void Reset() {
  state() = State{};
}

}  // namespace plat::overlay
