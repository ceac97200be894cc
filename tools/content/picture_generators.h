#pragma once

// Generators of pictures ("ASEQ"), the game palette ("QBGB") and screen info laid out from the
// art's anchors ("TEXT"). Every picture is mapped to one palette: the GIMP palette file that the
// environment variable QB_PALETTE names, or else <content folder>/palette.gpl. That file is a
// committed source; `rsc palette` recomputes it from the art when the art's colours change.

#include <cstdint>
#include <string>
#include <vector>

#include "picture/image.h"
#include "picture/palette_writer.h"

namespace content {

// The game palette for a source of a library folder (see above); the palette file is noted as an
// input.
bool PaletteFor(const std::string& source, picture::Palette* palette, std::string* error);
// An animation or still: a scene (picture/scene.h) or an SVG document (one still), by the file's
// ending.
bool ScenePicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// A film from a scene, as the game stamps it: the first frame whole, then for each later frame
// one still of the rectangle that changed since the frame before, at its place (a single clear
// pixel where nothing changed).
bool FilmFrames(const std::string& source, std::vector<std::vector<std::uint8_t>>* out,
                std::string* error);
// The completed-word animations of the word items that a list names (content/items/items.txt: a
// line "IDENTITY WORD FILE KIND [PART]" an item; picture/item_motion.h has the kinds), one for
// each item in the list's order: the item's number plus its position. Each is drawn on a fixed
// box reaching kMotionReach pixels round the picture, its origin the picture's top-left as for
// the still, and fails with the list's file and line when an item is damaged.
bool ItemAnimations(const std::string& source, std::vector<std::vector<std::uint8_t>>* out,
                    std::string* error);
// A still from a PNG file: one picture and a sequence showing it.
bool PngPicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// The "QBGB" bytes of a palette file.
bool GamePalette(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// Screen info from a template: "{PLACE}" becomes the "X Y" of an anchor, where PLACE is
// "SCENE#ANCHOR" (the anchor of a scene), or "SCENE on SCENE#ANCHOR" (where the first scene's
// top-left goes so that its origin lies on the anchor). Files are relative to the template.
bool ScreenInfo(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);

// The game palette that a picture source maps to (noted as an input of the build).
bool PaletteFor(const std::string& source, picture::Palette* palette, std::string* error);
// Every picture of a picture source, in full colour.
bool SourceImages(const std::string& source, std::vector<picture::Image>* images,
                  std::string* error);
// The palette file recomputed from the art that a list names (one source a line, relative to the
// list); the static entries stay as the palette file has them.
bool RecomputePalette(const std::string& paletteFile, const std::string& list, std::string* error);

}  // namespace content
