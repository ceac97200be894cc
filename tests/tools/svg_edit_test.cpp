/*
 * Checks the part editing of picture/svg_edit against what librsvg actually draws. ChangeParts
 * rewrites kSvg's text with show, hide and move changes, and pixelAt draws the result through
 * SvgDocument at 40 × 20 and reads one pixel. Each case therefore tests how a change looks rather
 * than the text it produces. Further tests cover how PartHidden reads display from style and
 * attribute, which changes are refused with which messages, and the matrix arithmetic of the Move
 * builders.
 */
#include "picture/svg_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "picture/image.h"
#include "picture/svg_picture.h"

namespace {

// A white field; a red lamp hidden by its style (whose fill the lamp needs), a green flag hidden
// by an attribute in single quotes, a blue arm moved by its own transform holding a nested part;
// and a decoy of the lamp's tag in a comment.
constexpr const char* kSvg = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <!-- <g id="lamp"> -->
  <g id="field"><rect width="40" height="20" fill="#ffffff"/></g>
  <g id="lamp" style="fill:#ff0000; display : none"><rect x="2" y="2" width="6" height="6"/></g>
  <g id='flag' display='none'><rect x="12" y="2" width="6" height="6" fill="#00ff00"/></g>
  <g id="arm" transform="translate(20 0)">
    <rect x="0" y="2" width="4" height="6" fill="#0000ff"/><circle id="knuckle" cx="2" cy="2" r="1"/>
  </g>
</svg>)svg";

// The defaulted == lets EXPECT_EQ compare whole pixels and print the failing one.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// The pixel at (x, y) of the changed document, drawn by librsvg.
Rgba pixelAt(const std::vector<picture::PartChange>& changes, int x, int y) {
  // Checks use EXPECT because ASSERT cannot return from a function that returns a value. A
  // document that fails to load returns an all-zero pixel instead.
  std::string text, error;
  EXPECT_TRUE(picture::ChangeParts(kSvg, changes, &text, &error)) << error;
  const auto document = picture::SvgDocument::FromText(text, "edit.svg", &error);
  EXPECT_TRUE(document) << error << "\n" << text;
  if (!document) return {};
  // The surface matches the document's 40 × 20 size, so one pixel is one user unit and the case
  // coordinates can be read straight from kSvg.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
  cairo_t* cr = cairo_create(surface);
  EXPECT_TRUE(document->draw(cr, &error)) << error;
  cairo_destroy(cr);
  const picture::Image image = picture::ImageFromSurface(surface);
  cairo_surface_destroy(surface);
  // Rows are 40 pixels of 4 bytes each, so (4, 4) starts at byte (4 * 40 + 4) * 4 = 656.
  const std::size_t at = (static_cast<std::size_t>(y) * 40 + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// kClear is the all-zero pixel the fresh surface holds where nothing is drawn, which is what
// hiding the white field leaves at (30, 15).
constexpr Rgba kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

TEST(SvgEdit, ShowsHidesAndMovesPartsAsLibrsvgDrawsThem) {
  const struct {
    const char* what;
    std::vector<picture::PartChange> changes;
    int x, y;
    Rgba expected;
  } cases[] = {
      {"as written, the lamp is hidden", {}, 4, 4, kWhite},
      {"shown by its style, keeping its fill", {picture::ShowPart("lamp", true)}, 4, 4, kRed},
      {"shown by its attribute", {picture::ShowPart("flag", true)}, 14, 4, kGreen},
      {"a hidden part hidden again", {picture::ShowPart("flag", false)}, 14, 4, kWhite},
      {"a shown part hidden", {picture::ShowPart("field", false)}, 30, 15, kClear},
      {"moved before its own transform",
       {picture::MovePart("arm", picture::Shift(0, 10))},
       21,
       14,
       kBlue},
      {"moved away from where it was",
       {picture::MovePart("arm", picture::Shift(0, 10))},
       21,
       4,
       kWhite},
      {"turned a quarter about a point",
       {picture::MovePart("arm", picture::TurnAbout(90, 20, 0))},
       15,
       2,
       kBlue},
      {"two changes at once",
       {picture::ShowPart("lamp", true), picture::ShowPart("field", false)},
       30,
       15,
       kClear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case edits the original kSvg. The arm's rect spans x 20..24 and y 2..8, so Shift(0,
    // 10) moves it to y 12..18, making (21, 14) blue and (21, 4) white. TurnAbout(90, 20, 0) sends
    // (22, 5) to (15, 2), which is therefore blue.
    EXPECT_EQ(pixelAt(c.changes, c.x, c.y), c.expected);
  }
}

TEST(SvgEdit, SaysWhichPartsTheStillHides) {
  std::string error;
  const struct {
    const char* id;
    bool hidden;
  } cases[] = {{"lamp", true}, {"flag", true}, {"field", false}, {"knuckle", false}};
  for (const auto& c : cases) {
    bool hidden = !c.hidden;
    // hidden starts as the opposite of the expected answer, so a call that succeeds without
    // setting it fails the check.
    ASSERT_TRUE(picture::PartHidden(kSvg, c.id, &hidden, &error)) << error;
    EXPECT_EQ(hidden, c.hidden) << c.id;
  }
  // A style's display wins over the attribute's.
  bool hidden = true;
  ASSERT_TRUE(picture::PartHidden(R"(<svg><g id="a" display="none" style="display:inline"/></svg>)",
                                  "a", &hidden, &error));
  EXPECT_FALSE(hidden);
}

TEST(SvgEdit, RefusesMissingPartsAndMovesOfNestedOnes) {
  std::string text, error;
  EXPECT_FALSE(picture::ChangeParts(kSvg, {picture::ShowPart("lamp2", true)}, &text, &error));
  // The error names the unknown id in quotes.
  EXPECT_NE(error.find("'lamp2'"), std::string::npos) << error;
  EXPECT_FALSE(picture::ChangeParts(kSvg, {picture::MovePart("knuckle", picture::Shift(1, 0))},
                                    &text, &error));
  // knuckle sits inside arm, and moving it is refused with a message about the top of the
  // document. Moves apply only to top-level parts.
  EXPECT_NE(error.find("top of the document"), std::string::npos) << error;
  bool hidden = false;
  // The style's quote is never closed, so PartHidden reports failure rather than an answer.
  EXPECT_FALSE(picture::PartHidden("<svg><g id=\"a\" style=\"x></svg>", "a", &hidden, &error));
}

TEST(SvgEdit, MovesTurnClockwiseAboutTheirPointAndChainInOrder) {
  const auto apply = [](const picture::Move& m, double x, double y) {
    // Applies the matrix in the order (a b c d e f) used by cairo and SVG: x' = a x + c y + e and
    // y' = b x + d y + f.
    return std::pair{m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f};
  };
  const struct {
    picture::Move move;
    double x, y, to_x, to_y;
  } cases[] = {
      {picture::TurnAbout(90, 10, 10), 20, 10, 10, 20},  // right of the point goes below it
      {picture::TurnAbout(90, 10, 10), 10, 10, 10, 10},
      {picture::ScaleAbout(2, 0.5, 10, 20), 12, 10, 14, 15},
      {picture::Then(picture::Shift(5, 0), picture::TurnAbout(180, 0, 0)), 1, 1, -6, -1},
      {picture::Then(picture::TurnAbout(180, 0, 0), picture::Shift(5, 0)), 1, 1, 4, -1},
  };
  for (const auto& c : cases) {
    // ScaleAbout(2, 0.5, 10, 20) sends (12, 10) to (10 + 2 * 2, 20 + 0.5 * -10) = (14, 15).
    // Then(Shift(5, 0), TurnAbout(180, 0, 0)) takes (1, 1) to (6, 1) and then to (-6, -1), so its
    // first argument applies first. Swapping the arguments gives (-1, -1) and then (4, -1).
    const auto [x, y] = apply(c.move, c.x, c.y);
    EXPECT_NEAR(x, c.to_x, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(y, c.to_y, 1e-9) << c.x << "," << c.y;
  }
}

}  // namespace
