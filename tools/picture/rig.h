#pragma once

// Characters as rigs, in the manner of skeletal animation tools: one SVG per character whose body
// parts are named groups, a rig file (JSON) of bones with their parent and pivot and of slots that
// attach a part to a bone in drawing order, and pose files of named poses and the animations made
// of them.
//
//   rig:   {"picture": "quillby.svg", "origin": [62, 114], "poses": ["quillby.poses"],
//           "faces": "right",
//           "bones": [{"name": "root", "pivot": [62, 114]},
//                     {"name": "body", "parent": "root", "pivot": [62, 104]}],
//           "slots": [{"part": "body", "bone": "body"},
//                     {"part": "eyes_shut", "bone": "body", "visible": false}],
//           "mirror": {"keep": ["shine"], "upright": ["letter"],
//                      "swap": [["strap_near", "strap_far"]]},
//           "talk": ["mouth_shut", "mouth_open"]}
//   poses: {"poses": {"reach": {"bones": {"body": {"y": -3, "rotate": 4}}, "show": ["eyes_shut"],
//                               "hide": ["eyes_open"]}},
//           "animations": {"walk": {"length": 6, "loop": true,
//                                   "keys": [{"frame": 0, "pose": "reach", "ease": "smooth"}]}}}
//
// A bone's values (x, y, rotate in degrees, scale or scale_x/scale_y) move and turn it about its
// pivot, and everything hanging from it; a pose names only what differs from the rest pose.
// "talk" lists the poses of a mouth from quiet to loud, for speech. Between two keys an animation
// eases with the first key's curve: "linear" (the default), "smooth", "in" (speeding up), "out"
// (slowing down) or "step".
//
// "cast": true marks a character (content/cast/), as against a prop that moves (a door, a sign, the
// sun): scenes may lay nothing over a character (picture/cast_cover.h).
//
// "faces" says which way the character looks as drawn ("right", the default, or "left"); a scene
// that turns it the other way mirrors it about its origin. Mirrored, every part flips with it but
// those named under "mirror": "keep" parts are drawn as if not mirrored at all (a highlight or a
// shadow that the light from the top left puts there), "upright" parts go to their mirrored place
// but are not flipped themselves, about their own middle (a letter, a word, a badge), and each
// pair under "swap" trades shown for hidden (a strap over the near shoulder gives way to its twin,
// drawn at the twin's own place in the order, behind the body).

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "picture/svg_picture.h"

namespace picture {

struct BoneState {
  double x = 0, y = 0, rotate = 0, scale_x = 1, scale_y = 1;
};

struct Pose {
  std::map<std::string, BoneState> bones;
  std::map<std::string, bool> shown;  // by part
};

enum class Ease { kLinear, kSmooth, kIn, kOut, kStep };

struct PoseKey {
  double frame = 0;
  std::string pose;
  Ease ease = Ease::kLinear;
};

struct RigAnimation {
  double length = 0;  // frames; a looping animation starts again after it
  bool loop = false;
  std::vector<PoseKey> keys;  // by frame
};

struct Bone {
  std::string name;
  int parent = -1;  // an earlier bone
  double pivot_x = 0, pivot_y = 0;
};

// How a part is drawn when its rig is mirrored.
enum class Mirror { kFlip, kKeep, kUpright };

struct Slot {
  std::string part;
  int bone = 0;
  bool visible = true;
  Mirror mirror = Mirror::kFlip;
  double middle_x = 0;  // of the part's box, about which an upright part is flipped back
  int twin = -1;        // the slot whose shown state this one takes when mirrored
};

struct Rig {
  std::shared_ptr<SvgDocument> picture;
  double origin_x = 0, origin_y = 0;  // the point that a scene places
  bool faces_left = false;            // as drawn
  bool cast = false;                  // a character, whom nothing may be laid over
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::map<std::string, Pose> poses;
  std::map<std::string, RigAnimation> animations;
  std::vector<std::string> talk;
  std::vector<std::string> files;  // every file read, for the build's dependencies
};

bool LoadRig(const std::string& path, Rig* rig, std::string* error);
// The index of a bone or of a part's slot, or -1.
int BoneNamed(const Rig& rig, const std::string& name);
int SlotOfPart(const Rig& rig, const std::string& part);

// Bone values from `a` to `b` at t (0..1), turning the shorter way round; parts shown as in `a`.
Pose Tween(const Pose& a, const Pose& b, double t);
// `over` on top of `base`: bone values add (scales multiply), shown parts are overridden.
Pose Layer(const Pose& base, const Pose& over);
// "linear", "smooth", "in", "out", and "step" or its other name "hold".
bool EaseNamed(const std::string& name, Ease* ease);
double Eased(Ease ease, double t);

// The pose at a frame of an animation: a looping one wraps round, another holds its last pose.
bool PoseAt(const Rig& rig, const std::string& animation, double frame, Pose* pose,
            std::string* error);
// The rig in a pose with its origin at the context's (0, 0).
bool DrawRig(cairo_t* cr, const Rig& rig, const Pose& pose, std::string* error);

// Something drawn between the rig's parts (a prop held behind a paw), with the context as the
// rig was given it.
struct RigInsert {
  int before_slot = 0;
  std::function<bool(cairo_t*, std::string*)> draw;
};
struct RigView {
  bool mirrored = false;  // about the origin, left for right
  std::vector<RigInsert> inserts;
};
bool DrawRig(cairo_t* cr, const Rig& rig, const Pose& pose, const RigView& view,
             std::string* error);

// Where a point of a bone lands in a pose, (dx, dy) from the bone's pivot at rest, with the
// rig's origin at (0, 0), and how far the bone is turned there (degrees, clockwise on screen).
struct BonePoint {
  double x = 0, y = 0, rotate = 0;
};
BonePoint PointOnBone(const Rig& rig, const Pose& pose, int bone, double dx, double dy,
                      bool mirrored);

}  // namespace picture
