/*
 * Turns a list of items, each a picture with a motion kind, into one single-sequence animation per
 * listed item, in list order. readItems parses and checks the lines, and ItemAnimations finds the
 * palette and each picture beside the list and notes each picture as an input. animate draws every
 * frame of the motion with cairo onto a canvas padded by kMotionReach on each side. It rejects a
 * frame that touches the canvas's outer edge and an animation that never changes. Output entry i
 * belongs to the i-th item line.
 */
#include <fstream>
#include <map>
#include <sstream>

#include "content/generators.h"
#include "content/manifest.h"
#include "content/picture_generators.h"
#include "picture/aseq_writer.h"
#include "picture/game_palette.h"
#include "picture/item_motion.h"
#include "picture/scene.h"

namespace content {
namespace {

// One line of the list; line is its line number, kept for error messages.
struct WordItem {
  int identity = 0;
  std::string file;  // relative to the list
  picture::Motion motion = picture::Motion::kWiggle;
  std::string part;
  int line = 0;
};

// Appends to items the lines "IDENTITY WORD FILE KIND [PART]", skipping blank lines and those
// whose first word starts with '#'. lineOf keeps the first line of each identity, so a repeat
// names the line it clashes with. A fifth word is allowed only for a bounce.
bool readItems(const std::string& path, std::vector<WordItem>* items, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::map<int, int> lineOf;  // by identity
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      *error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    WordItem item;
    item.line = number;
    if (w.size() != 4 && w.size() != 5) return fail("expected: IDENTITY WORD FILE KIND [PART]");
    if (!ParseNumber(w[0], &item.identity)) return fail("the identity '" + w[0] + "' is no number");
    if (const auto seen = lineOf.find(item.identity); seen != lineOf.end())
      return fail("identity " + w[0] + " again (line " + std::to_string(seen->second) + ")");
    lineOf[item.identity] = number;
    item.file = w[2];
    if (!picture::MotionNamed(w[3], &item.motion))
      return fail("unknown kind '" + w[3] + "' (wiggle, bounce, blink, glow or spin)");
    if (w.size() == 5) {
      if (item.motion != picture::Motion::kBounce) return fail("only a bounce names a part");
      item.part = w[4];
    }
    items->push_back(item);
  }
  if (items->empty()) {
    *error = path + ": names no items";
    return false;
  }
  return true;
}

// The item's animation on its fixed box, every frame checked to stay inside it.
bool animate(const WordItem& item, const std::string& file, const picture::Palette& palette,
             std::vector<std::uint8_t>* out, std::string* error) {
  picture::ItemMotion motion;
  if (!motion.prepare(file, item.motion, item.part, error)) return false;
  const int reach = picture::kMotionReach;
  // The box is the picture padded by reach on every side, so a picture w by h gives a box (w +
  // 2·reach) by (h + 2·reach).
  const int width = motion.width() + 2 * reach, height = motion.height() + 2 * reach;
  picture::SceneFrames frames;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  bool ok = true;
  for (int frame = 0; ok && frame < picture::kMotionFrames; ++frame) {
    cairo_t* cr = cairo_create(surface);
    // The surface is reused for every frame, so it is cleared first. Otherwise the previous
    // frame's pixels would stay under the next one.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Shifting by reach puts the picture's corner inside the padding, leaving room for the motion
    // on every side.
    cairo_translate(cr, reach, reach);
    ok = motion.draw(frame, cr, error);
    cairo_destroy(cr);
    if (!ok) break;
    const picture::Image image = picture::ImageFromSurface(surface);
    // Only the border is scanned. The top and bottom rows are scanned pixel by pixel, and on every
    // other row x steps from 0 straight to width - 1. Any pixel with nonzero alpha there fails the
    // frame.
    for (int y = 0; ok && y < height; ++y)
      for (int x = 0; ok && x < width; x += (y == 0 || y == height - 1) ? 1 : width - 1)
        if (image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]) {
          *error = file + ": frame " + std::to_string(frame) + " reaches past the box " +
                   std::to_string(reach) + " pixels round the picture";
          ok = false;
        }
    // The offset of -reach places the kept step relative to the picture's own corner rather than
    // the padded box's.
    if (ok) picture::KeepFrame(image, -reach, -reach, &frames);
  }
  cairo_surface_destroy(surface);
  if (!ok) return false;
  // An animation counts as moving if it keeps more than one picture or any step sits somewhere
  // other than the first step's place.
  bool moves = frames.pictures.size() > 1;
  for (const picture::Step& step : frames.steps)
    moves = moves || step.x != frames.steps[0].x || step.y != frames.steps[0].y;
  if (!moves) {
    *error = file + ": the animation never changes the picture";
    return false;
  }
  picture::Animation animation;
  animation.frame_rate = picture::kMotionRate;
  for (const picture::Image& image : frames.pictures)
    animation.pictures.push_back(picture::MapToPalette(image, palette));
  animation.sequences = {frames.steps};
  // A single sequence: every kept step in frame order, then the end mark.
  animation.sequences[0].push_back({0, 0, picture::kEndStep});
  *out = picture::WriteAseq(animation);
  return true;
}

}  // namespace

// out is cleared and receives one animation per item. A failure is reported at the list line of
// the item that caused it.
bool ItemAnimations(const std::string& source, std::vector<std::vector<std::uint8_t>>* out,
                    std::string* error) {
  std::vector<WordItem> items;
  picture::Palette palette;
  if (!readItems(source, &items, error) || !PaletteFor(source, &palette, error)) return false;
  out->clear();
  for (const WordItem& item : items) {
    const std::string file = FolderOf(source) + "/" + item.file;
    NoteInput(file);
    std::string why;
    if (!animate(item, file, palette, &out->emplace_back(), &why)) {
      *error = source + ":" + std::to_string(item.line) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace content
