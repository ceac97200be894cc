#pragma once

// Scenes (JSON), in the manner of a game engine's text scenes: named nodes with properties drawn
// in order over a transparent canvas, one picture per frame.
//
//   {"size": [640, 480], "corner": [0, 0], "rate": 15, "frames": 56, "origin": [0, 0],
//    "anchors": {"chimney": {"part": "chimney", "at": "top"}, "roof": [410, 170]},
//    "nodes": [
//      {"name": "shed", "picture": "sorting_shed.svg", "part": "door", "show": [6, 50]},
//      {"name": "quillby", "rig": "../cast/quillby.rig", "clip": [0, 0, 560, 480],
//       "path": [{"frame": 0, "at": [-60, 410], "scale": 0.5},
//                {"frame": 30, "at": [500, 410], "scale": 1, "ease": "hold"},
//                {"frame": 31, "at": [500, 410], "face": "left"}],
//       "play": [{"frame": 0, "animation": "walk"}, {"frame": 30, "pose": "stand"}],
//       "say": {"sound": "sort_line.say", "frame": 1}},
//      {"name": "tile", "picture": "../props/tile.svg", "path": [{"frame": 0, "at": [-20, -20]}],
//       "held_by": {"node": "quillby", "bone": "paw", "at": [10, 14], "turn": true,
//                   "under": "paw"}},
//      {"name": "puffs", "draw": "smoke", "box": [70, 110], "turn": 6}],
//    "end": "repeat"}
//
// The canvas is `size` pixels from `corner` (negative to draw left of or above the animation's
// origin). A node is a picture (an SVG document, or one part of it), a rig, a drawing made by code
// (`draw`, with `box` its size, `turn` the frames of one turn passed to it as a phase 0..1, and
// `args` more numbers), or nothing but a place for others to move with. `path` keys place the node
// (a rig by its origin, else its top-left) and ease to the next key ("linear", "smooth", "in",
// "out", or "hold" where it stays until the next key); a key's "scale" sizes the node from there,
// eased to the next key's scale with the same curve (a key without one keeps the scale before
// it), times the node's own `scale`. `play` keys start a rig's animation, hold one of its poses,
// or play an animation over a pose; `say` moves a rig's mouth with the loudness of a sound from its
// frame (until its "until" frame); `show` limits the frames it is seen in ([first, end)); `clip`
// [left, top, right, bottom] cuts it off; `parent` names an earlier node that it moves with (its
// path is then from that node's place).
//
// Facing: "face" ("right" or "left") on a node says which way it looks from the start, and on a
// `path` or `play` key from that key's frame on (a play key wins over a path key of the same
// frame). A rig looking the other way from its drawing (see rig.h's "faces") is mirrored about its
// origin; a picture, taken to face right as drawn, is mirrored about the middle of what it draws.
//
// Holding: `held_by` hangs a node on a bone of an earlier rig node. "at" is the point that holds
// it, from the bone's pivot in the rig's own pixels; the node's place (its path, from that point)
// follows the point through the holder's animation, facing and scale, and with "turn": true it
// turns with the bone too. "mirror": true flips it when its holder is mirrored (a held word never
// is, so it stays readable). Without "under" it is drawn in its own place in the list of nodes;
// with "under": PART it is drawn inside its holder, just before that part, so the part covers it
// (behind the near paw, or behind the whole character under its first part).
//
// Anchors name points: a point, or a place ("centre", "top", "bottom", "left", "right") on a
// part of a node's picture (the first node showing that picture, or the one "node" names), where
// the node's path starts or, with "frame": N, where its own path has it at frame N (a hook's place
// while it moves, for a table of places). "origin" is the scene's
// own point that is set on an anchor when a screen places it; "pause_after" lists the frames after
// which the animation waits to be started again.
//
// A node drawn after a character's rig ("cast": true) that is no character itself must not paint
// over the character's visible pixels, unless it says so with "over_cast": true
// (picture/cast_cover.h).
//
// A node with "text" writes a word in the reading font, as the game's Text does (picture/label.h):
//   {"name": "word", "text": "sort", "font": "../font/card.font", "on": "shed#sign"}

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picture/aseq_writer.h"
#include "picture/image.h"
#include "picture/label.h"
#include "picture/rig.h"
#include "picture/svg_picture.h"

namespace picture {

struct PathKey {
  double frame = 0, x = 0, y = 0;
  double scale = 1;  // as written, or the key's before it
  Ease ease = Ease::kLinear;
  std::optional<bool> face_left;
};

struct PlayKey {
  double frame = 0;
  std::string animation;  // played over the pose, if both are given
  std::string pose;
  std::optional<bool> face_left;
};

struct Hold {
  int node = -1;  // an earlier rig node
  int bone = 0;
  double at_x = 0, at_y = 0;  // from the bone's pivot
  bool turn = false, mirror = false;
  int under = -1;  // the holder's slot that it is drawn just before, or -1: its own place
};

struct SceneNode {
  std::string name;
  int parent = -1;  // an earlier node whose place this one's path is from
  std::shared_ptr<SvgDocument> picture;
  std::string part;
  std::shared_ptr<Rig> rig;
  std::string drawing;
  int box_width = 0, box_height = 0;
  double turn = 0;
  std::vector<double> args;
  std::shared_ptr<const Label> label;
  std::vector<PathKey> path;
  std::vector<PlayKey> play;
  std::string say_sound;
  double say_frame = 0, say_until = 1e9;
  double scale = 1;
  bool face_left = false;
  double middle_x = 0;  // of a picture or a drawing, about which it is mirrored
  std::optional<Hold> held_by;
  bool clipped = false;
  double clip[4] = {0, 0, 0, 0};
  double show_from = -1e9, show_to = 1e9;
  bool over_cast = false;  // may paint over a rig drawn before it (picture/cast_cover.h)
};

struct Scene {
  int width = 640, height = 480, rate = 0, frames = 1;
  int corner_x = 0, corner_y = 0;  // where the canvas's top-left lies in the scene
  double origin_x = 0, origin_y = 0;
  int end = kRepeatStep;    // the command after the last frame
  std::vector<int> pauses;  // frames after which the animation pauses
  std::vector<SceneNode> nodes;
  std::map<std::string, std::pair<double, double>> anchors;
  std::vector<std::string> files;  // every file read, for the build's dependencies
};

bool LoadScene(const std::string& path, Scene* scene, std::string* error);

// The loudness of a sound (a path relative to the scene) for each frame at `rate` frames a second,
// 0 for silence to 1 for its loudest frame.
using Loudness = std::function<bool(const std::string& sound, int rate, std::vector<double>* levels,
                                    std::string* error)>;

// Each frame cut to what it draws; a picture drawn again (anywhere) is shown again, not stored
// twice. The steps show the frames in order at their places and end with the scene's command.
struct SceneFrames {
  std::vector<Image> pictures;
  std::vector<Step> steps;
};
bool RenderScene(const Scene& scene, const Loudness& loudness, SceneFrames* out,
                 std::string* error);
// Adds one whole frame of a canvas whose top-left lies at (corner_x, corner_y): cut to what it
// draws, stored once however often it is drawn.
void KeepFrame(const Image& full, int corner_x, int corner_y, SceneFrames* out);

// Every frame whole (the scene's size, uncut), in order, for a caller that keeps only what it
// needs of each: a long film would not fit in memory as pictures.
using FrameSink = std::function<bool(int frame, Image picture, std::string* error)>;
bool RenderSceneFrames(const Scene& scene, const Loudness& loudness, const FrameSink& sink,
                       std::string* error);

}  // namespace picture
