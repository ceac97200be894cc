/*
 * Loads a rig: a JSON file that names an SVG picture and an origin, lists bones (each after its
 * parent), slots that hang picture parts on bones, mirror rules, and pose files holding poses and
 * keyed animations. Validation happens while reading, and each error comes with its place in the
 * file. Errors must be fixed in order, because slots name bones, mirror rules name slots, and
 * animation keys and "talk" name poses that must already exist. PoseAt turns a frame into a pose
 * by finding the two nearest keys, easing with Eased, and mixing with Tween. DrawRig then draws
 * each shown slot in slot order with its bone's accumulated matrix from boneMatrices.
 */
#include "picture/rig.h"

#include <algorithm>
#include <cmath>

#include "picture/json_file.h"

namespace picture {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

bool readEase(const Fields& f, Ease* ease, std::string* error) {
  std::string name = "linear";
  // The name starts as "linear", so a key without "ease" is linear.
  if (!f.text("ease", &name, false, error)) return false;
  if (EaseNamed(name, ease)) return true;
  *error = f.where("ease") + ": ease should be linear, smooth, in, out or step";
  return false;
}

bool readBoneState(const Fields& f, BoneState* s, std::string* error) {
  double scale = 1;
  if (!f.number("x", &s->x, false, error) || !f.number("y", &s->y, false, error) ||
      !f.number("rotate", &s->rotate, false, error) || !f.number("scale", &scale, false, error))
    return false;
  // "scale" sets both axes. "scale_x" and "scale_y" are read afterwards and override it, so
  // {"scale": 2, "scale_y": 1} gives 2 and 1.
  s->scale_x = s->scale_y = scale;
  return f.number("scale_x", &s->scale_x, false, error) &&
         f.number("scale_y", &s->scale_y, false, error);
}

// A list under `key` of the rig's parts, each as its slot.
bool readParts(const Fields& f, const char* key, const Rig& rig, std::vector<int>* slots,
               std::string* error) {
  const Json* list = f.find(key);
  // A missing list is allowed and adds nothing. A list entry that is not a string gets slot -1 and
  // fails as an unknown part.
  if (!list) return true;
  if (!list->is_array()) {
    *error = f.where(key) + ": \"" + key + "\" should be a list of parts";
    return false;
  }
  for (const Json& part : *list) {
    const int slot = part.is_string() ? SlotOfPart(rig, part.get<std::string>()) : -1;
    if (slot < 0) {
      *error =
          f.whereValue(part) + ": \"" + key + "\" names " + part.dump() + ", not a part of the rig";
      return false;
    }
    slots->push_back(slot);
  }
  return true;
}

bool readPose(const Fields& f, const Rig& rig, Pose* pose, std::string* error) {
  if (const Json* bones = f.find("bones")) {
    if (!bones->is_object()) {
      *error = f.where("bones") + ": \"bones\" should be an object";
      return false;
    }
    for (const auto& [bone, values] : bones->items()) {
      const Fields bf = f.inner(values, f.context() + " " + bone);
      if (BoneNamed(rig, bone) < 0) {
        *error = bf.where() + ": no bone '" + bone + "'";
        return false;
      }
      if (!values.is_object()) {
        *error = bf.where() + ": a bone's values should be an object";
        return false;
      }
      // Values are stored by bone name, so a pose only lists the bones it changes.
      if (!readBoneState(bf, &pose->bones[bone], error)) return false;
    }
  }
  // "show" is applied before "hide", so a part named in both ends up hidden.
  for (const bool shown : {true, false}) {
    std::vector<int> slots;
    if (!readParts(f, shown ? "show" : "hide", rig, &slots, error)) return false;
    for (int slot : slots) pose->shown[rig.slots[static_cast<std::size_t>(slot)].part] = shown;
  }
  return true;
}

bool readAnimation(const Fields& f, const Rig& rig, RigAnimation* a, std::string* error) {
  if (!f.number("length", &a->length, true, error) || !f.flag("loop", &a->loop, error))
    return false;
  const Json* keys = f.find("keys");
  if (!keys || !keys->is_array() || keys->empty() || a->length <= 0) {
    *error = f.where() + ": wants a length above 0 and a list of keys";
    return false;
  }
  for (const Json& k : *keys) {
    PoseKey key;
    const Fields kf = f.inner(k, f.context() + " key");
    if (!k.is_object()) {
      *error = kf.where() + ": should be an object";
      return false;
    }
    if (!kf.number("frame", &key.frame, true, error) || !kf.text("pose", &key.pose, true, error) ||
        !readEase(kf, &key.ease, error))
      return false;
    // A key can only name a pose that already exists, from this file's "poses" or from an earlier
    // file. This is why "poses" is read before "animations".
    if (!rig.poses.count(key.pose)) {
      *error = kf.where("pose") + ": no pose '" + key.pose + "'";
      return false;
    }
    // Key frames must strictly rise, start at 0 or later, and stay below the length. For example,
    // with length 24, keys at 0 and 12 pass, but a key at 24, or a repeated 12, fails.
    if (key.frame < 0 || key.frame >= a->length ||
        (!a->keys.empty() && key.frame <= a->keys.back().frame)) {
      *error = kf.where("frame") + ": key frames should rise from 0 and stay below the length";
      return false;
    }
    a->keys.push_back(key);
  }
  return true;
}

bool readPoses(const std::string& path, Rig* rig, std::string* error) {
  JsonFile file;
  if (!file.read(path, error)) return false;
  rig->files.push_back(path);
  const Fields top(file, file.root(), "");
  for (const char* key : {"poses", "animations"}) {
    const Json* list = top.find(key);
    if (!list) continue;
    if (!list->is_object()) {
      *error = top.where(key) + ": \"" + key + "\" should be an object";
      return false;
    }
    const bool poses = key == std::string("poses");
    for (const auto& [name, j] : list->items()) {
      const Fields f = top.inner(j, (poses ? "pose " : "animation ") + name);
      if (!j.is_object()) {
        *error = f.where() + ": should be an object";
        return false;
      }
      // A name given again, in this file or a later one, replaces the one before.
      Pose pose;
      RigAnimation animation;
      // Each entry is read into a fresh local value, so a failed read leaves the rig's existing
      // pose or animation under that name untouched.
      if (poses ? !readPose(f, *rig, &pose, error) : !readAnimation(f, *rig, &animation, error))
        return false;
      if (poses)
        rig->poses[name] = pose;
      else
        rig->animations[name] = animation;
    }
  }
  return true;
}

bool readBones(const Fields& f, Rig* rig, std::string* error) {
  const Json* bones = f.find("bones");
  if (!bones || !bones->is_array() || bones->empty()) {
    *error = f.where("bones") + ": wants a list of bones";
    return false;
  }
  for (const Json& j : *bones) {
    Bone bone;
    const Fields bf = f.inner(j, "bone");
    std::string parent;
    if (!bf.text("name", &bone.name, true, error) || !bf.text("parent", &parent, false, error) ||
        !bf.point("pivot", &bone.pivot_x, &bone.pivot_y, true, error))
      return false;
    // BoneNamed searches only the bones already added, so a repeated name is caught here.
    if (BoneNamed(*rig, bone.name) >= 0) {
      *error = bf.file().at(bf.find("name"), "") + ": two bones named '" + bone.name + "'";
      return false;
    }
    // A parent must appear earlier in the list. This keeps each parent's index below its child's,
    // which boneMatrices relies on. An empty parent makes the bone a root (-1).
    bone.parent = parent.empty() ? -1 : BoneNamed(*rig, parent);
    if (!parent.empty() && bone.parent < 0) {
      *error = bf.file().at(bf.find("parent"), "") + ": bone " + bone.name + " hangs from '" +
               parent + "', not a bone above it";
      return false;
    }
    rig->bones.push_back(bone);
  }
  return true;
}

bool readSlots(const Fields& f, const std::string& svg, Rig* rig, std::string* error) {
  const Json* slots = f.find("slots");
  if (!slots || !slots->is_array()) {
    *error = f.where("slots") + ": wants a list of slots";
    return false;
  }
  for (const Json& j : *slots) {
    Slot slot;
    std::string bone;
    const Fields sf = f.inner(j, "slot");
    if (!sf.text("part", &slot.part, true, error) || !sf.text("bone", &bone, true, error) ||
        !sf.flag("visible", &slot.visible, error))
      return false;
    slot.bone = BoneNamed(*rig, bone);
    if (slot.bone < 0) {
      *error = sf.file().at(sf.find("bone"), "") + ": slot " + slot.part + " hangs from '" + bone +
               "', not a bone";
      return false;
    }
    // Slot order is drawing order in DrawRig, later slots drawn over earlier ones. Each part must
    // exist in the SVG.
    if (!rig->picture->hasPart(slot.part)) {
      *error = sf.where("part") + ": " + svg + " has no part '" + slot.part + "'";
      return false;
    }
    rig->slots.push_back(slot);
  }
  return true;
}

bool readMirror(const Fields& top, Rig* rig, std::string* error) {
  std::string faces = "right";
  if (!top.text("faces", &faces, false, error)) return false;
  if (faces != "right" && faces != "left") {
    *error = top.where("faces") + ": \"faces\" should be right or left";
    return false;
  }
  rig->faces_left = faces == "left";
  const Json* mirror = top.find("mirror");
  if (!mirror) return true;
  const Fields f = top.inner(*mirror, "mirror");
  if (!mirror->is_object()) {
    *error = f.where() + ": should be an object";
    return false;
  }
  const std::pair<const char*, Mirror> kinds[] = {{"keep", Mirror::kKeep},
                                                  {"upright", Mirror::kUpright}};
  for (const auto& [key, how] : kinds) {
    std::vector<int> slots;
    if (!readParts(f, key, *rig, &slots, error)) return false;
    // A part listed under both "keep" and "upright" ends up "upright", because that list is read
    // second. middle_x is the part's horizontal centre, the axis DrawRig flips it about.
    for (int i : slots) {
      Slot& slot = rig->slots[static_cast<std::size_t>(i)];
      slot.mirror = how;
      Box box;
      if (!rig->picture->partBox(slot.part, &box, error)) return false;
      slot.middle_x = box.x + box.width / 2;
    }
  }
  const Json* swaps = f.find("swap");
  if (!swaps) return true;
  if (!swaps->is_array()) {
    *error = f.where("swap") + ": \"swap\" should be a list of pairs of parts";
    return false;
  }
  for (const Json& pair : *swaps) {
    const bool parts = pair.is_array() && pair.size() == 2 && pair[0].is_string() &&
                       pair[1].is_string() && pair[0] != pair[1];
    const int a = parts ? SlotOfPart(*rig, pair[0].get<std::string>()) : -1;
    const int b = parts ? SlotOfPart(*rig, pair[1].get<std::string>()) : -1;
    // Both entries must be distinct parts of the rig, and neither may already have a twin. The
    // pairing is then stored both ways.
    if (a < 0 || b < 0 || rig->slots[static_cast<std::size_t>(a)].twin >= 0 ||
        rig->slots[static_cast<std::size_t>(b)].twin >= 0) {
      *error = f.whereValue(pair) + ": \"swap\" wants pairs of two parts of the rig, " +
               pair.dump() + " is not one (or a part is in two pairs)";
      return false;
    }
    rig->slots[static_cast<std::size_t>(a)].twin = b;
    rig->slots[static_cast<std::size_t>(b)].twin = a;
  }
  return true;
}

// Each bone's whole transformation in a pose, in the rig picture's pixels.
std::vector<cairo_matrix_t> boneMatrices(const Rig& rig, const Pose& pose) {
  std::vector<cairo_matrix_t> world(rig.bones.size());
  for (std::size_t i = 0; i < rig.bones.size(); ++i) {
    const Bone& b = rig.bones[i];
    BoneState s;
    if (auto it = pose.bones.find(b.name); it != pose.bones.end()) s = it->second;
    // About the pivot: scale, then turn, then move; then whatever the parent does.
    cairo_matrix_t local;
    cairo_matrix_init_translate(&local, b.pivot_x + s.x, b.pivot_y + s.y);
    cairo_matrix_rotate(&local, s.rotate * kDegree);
    cairo_matrix_scale(&local, s.scale_x, s.scale_y);
    cairo_matrix_translate(&local, -b.pivot_x, -b.pivot_y);
    // cairo_matrix_multiply applies local first and the parent's world matrix second. The parent's
    // index is lower, so its matrix is already filled in.
    if (b.parent >= 0)
      cairo_matrix_multiply(&world[i], &local, &world[static_cast<std::size_t>(b.parent)]);
    else
      world[i] = local;
  }
  return world;
}

}  // namespace

bool LoadRig(const std::string& path, Rig* rig, std::string* error) {
  *rig = Rig{};
  JsonFile file;
  if (!file.read(path, error)) return false;
  rig->files.push_back(path);
  const Fields f(file, file.root(), "");
  std::string svg;
  if (!f.text("picture", &svg, true, error) ||
      !f.point("origin", &rig->origin_x, &rig->origin_y, true, error) ||
      !f.flag("cast", &rig->cast, error))
    return false;
  // files gathers everything the rig depends on: the rig file, the SVG beside it, the SVG's own
  // files, and then each pose file as it is read.
  rig->files.push_back(BesideFile(path, svg));
  rig->picture = SvgDocument::Open(BesideFile(path, svg), error);
  if (!rig->picture) {
    *error = f.where("picture") + ": " + *error;
    return false;
  }
  rig->files.insert(rig->files.end(), rig->picture->files().begin(), rig->picture->files().end());
  // Bones come before slots and slots before mirror rules, because each step looks up names made
  // by the one before.
  if (!readBones(f, rig, error) || !readSlots(f, svg, rig, error) || !readMirror(f, rig, error))
    return false;

  if (const Json* files = f.find("poses")) {
    if (!files->is_array()) {
      *error = f.where("poses") + ": \"poses\" should be a list of pose files";
      return false;
    }
    for (const Json& name : *files) {
      if (!name.is_string()) {
        *error = f.whereValue(name) + ": \"poses\" should be a list of pose files";
        return false;
      }
      if (!readPoses(BesideFile(path, name.get<std::string>()), rig, error)) return false;
    }
  }
  // "talk" is checked only after all pose files are read, so it may name poses from any of them.
  if (const Json* talk = f.find("talk")) {
    if (!talk->is_array()) {
      *error = f.where("talk") + ": \"talk\" should list poses of the rig";
      return false;
    }
    for (const Json& pose : *talk) {
      if (!pose.is_string() || !rig->poses.count(pose.get<std::string>())) {
        *error = f.whereValue(pose) + ": \"talk\" should list poses of the rig, not " + pose.dump();
        return false;
      }
      rig->talk.push_back(pose.get<std::string>());
    }
  }
  return true;
}

// Both lookups are linear scans that return the first match, or -1 if there is none.
int BoneNamed(const Rig& rig, const std::string& name) {
  for (std::size_t i = 0; i < rig.bones.size(); ++i)
    if (rig.bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SlotOfPart(const Rig& rig, const std::string& part) {
  for (std::size_t i = 0; i < rig.slots.size(); ++i)
    if (rig.slots[i].part == part) return static_cast<int>(i);
  return -1;
}

bool EaseNamed(const std::string& name, Ease* ease) {
  static const std::pair<const char*, Ease> kNames[] = {
      {"linear", Ease::kLinear}, {"smooth", Ease::kSmooth}, {"in", Ease::kIn},
      {"out", Ease::kOut},       {"step", Ease::kStep},     {"hold", Ease::kStep}};
  for (const auto& [known, value] : kNames)
    if (name == known) {
      *ease = value;
      return true;
    }
  return false;
}

double Eased(Ease ease, double t) {
  // t is clamped to 0..1. At t = 0.5, smooth gives 0.5, in gives 0.25 and out gives 0.75. Step
  // always gives 0, so the pose holds still until the next key.
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kSmooth:
      return t * t * (3 - 2 * t);
    case Ease::kIn:
      return t * t;
    case Ease::kOut:
      return t * (2 - t);
    case Ease::kStep:
      return 0;
  }
  // Reached only for an Ease value outside the named cases.
  return t;
}

Pose Tween(const Pose& a, const Pose& b, double t) {
  Pose out;
  // Part visibility comes only from a, so it switches at the next key rather than blending.
  out.shown = a.shown;
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  std::map<std::string, BoneState> names = a.bones;
  // The loop walks the union of both poses' bones. A bone missing from one side takes a default
  // BoneState on that side.
  for (const auto& [name, state] : b.bones) names.try_emplace(name);
  for (const auto& [name, unused] : names) {
    const auto ia = a.bones.find(name), ib = b.bones.find(name);
    const BoneState p = ia == a.bones.end() ? BoneState{} : ia->second;
    const BoneState q = ib == b.bones.end() ? BoneState{} : ib->second;
    // A turn goes the shorter way round, so a wheel's keys at 240 and 0 degrees turn on by 120.
    const double turn = std::remainder(q.rotate - p.rotate, 360.0);
    out.bones[name] = {mix(p.x, q.x), mix(p.y, q.y), p.rotate + turn * t, mix(p.scale_x, q.scale_x),
                       mix(p.scale_y, q.scale_y)};
  }
  return out;
}

Pose Layer(const Pose& base, const Pose& over) {
  Pose out = base;
  for (const auto& [name, q] : over.bones) {
    // Bones only in over get a default BoneState here before the two are combined. Offsets and
    // turns add, and scales multiply.
    BoneState& p = out.bones[name];
    p = {p.x + q.x, p.y + q.y, p.rotate + q.rotate, p.scale_x * q.scale_x, p.scale_y * q.scale_y};
  }
  for (const auto& [part, shown] : over.shown) out.shown[part] = shown;
  return out;
}

bool PoseAt(const Rig& rig, const std::string& name, double frame, Pose* pose, std::string* error) {
  const auto found = rig.animations.find(name);
  if (found == rig.animations.end()) {
    *error = "the rig has no animation '" + name + "'";
    return false;
  }
  const RigAnimation& a = found->second;
  const std::vector<PoseKey>& keys = a.keys;
  double f = frame;
  // The double fmod wraps negative frames as well. For example, with length 24, frame -3 becomes
  // 21 and frame 50 becomes 2.
  if (a.loop) f = std::fmod(std::fmod(frame, a.length) + a.length, a.length);
  // The last key before the frame, and the one after it (round to the first when looping).
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].frame <= f) ++i;
  // For example, take a looping animation of length 24 with keys at 4 and 16, and frame 2. The
  // search stops at the last key, f becomes 26, and span is 4 + 24 - 16 = 12, giving t = (26 - 16)
  // / 12 ≈ 0.83.
  if (f < keys[i].frame) {  // before the first key: a loop comes round from its last key
    if (!a.loop) {
      *pose = rig.poses.at(keys[0].pose);
      return true;
    }
    i = keys.size() - 1;
    f += a.length;
  }
  const PoseKey* next = i + 1 < keys.size() ? &keys[i + 1] : a.loop ? &keys[0] : nullptr;
  // A non-looping animation past its last key holds the last pose.
  if (!next) {
    *pose = rig.poses.at(keys[i].pose);
    return true;
  }
  // When the next key is the first one again, the length is added so the span wraps. For example,
  // with keys at 0 and 16 in length 24, at frame 20 the span is 8 and t = 0.5.
  const double span = next->frame + (next == &keys[0] ? a.length : 0) - keys[i].frame;
  *pose = Tween(rig.poses.at(keys[i].pose), rig.poses.at(next->pose),
                Eased(keys[i].ease, (f - keys[i].frame) / span));
  return true;
}

bool DrawRig(cairo_t* cr, const Rig& rig, const Pose& pose, std::string* error) {
  // An empty RigView gives no mirroring and no inserts.
  return DrawRig(cr, rig, pose, RigView{}, error);
}

bool DrawRig(cairo_t* cr, const Rig& rig, const Pose& pose, const RigView& view,
             std::string* error) {
  const std::vector<cairo_matrix_t> world = boneMatrices(rig, pose);
  std::vector<bool> shown(rig.slots.size());
  for (std::size_t i = 0; i < rig.slots.size(); ++i) {
    auto it = pose.shown.find(rig.slots[i].part);
    // A pose's show or hide wins over the slot's own visible flag.
    shown[i] = it != pose.shown.end() ? it->second : rig.slots[i].visible;
  }
  // When mirrored, each twin pair swaps visibility. Only the pair's lower index does the swap, so
  // each pair is swapped once.
  if (view.mirrored)
    for (std::size_t i = 0; i < rig.slots.size(); ++i)
      if (rig.slots[i].twin > static_cast<int>(i))
        std::vector<bool>::swap(shown[i], shown[static_cast<std::size_t>(rig.slots[i].twin)]);
  for (std::size_t i = 0; i < rig.slots.size(); ++i) {
    for (const RigInsert& insert : view.inserts)
      if (insert.before_slot == static_cast<int>(i) && !insert.draw(cr, error)) return false;
    if (!shown[i]) continue;
    const Slot& slot = rig.slots[i];
    cairo_save(cr);
    // The flip comes before everything else, so mirroring is about the rig's origin. kKeep slots
    // skip it and keep their place and facing.
    if (view.mirrored && slot.mirror != Mirror::kKeep) cairo_scale(cr, -1, 1);
    cairo_translate(cr, -rig.origin_x, -rig.origin_y);
    cairo_transform(cr, &world[static_cast<std::size_t>(slot.bone)]);
    // A second flip about the part's own middle_x, in the part's own coordinates, reverses the
    // part's drawing again while its place still follows the outer flip.
    if (view.mirrored && slot.mirror == Mirror::kUpright) {
      cairo_translate(cr, slot.middle_x, 0);
      cairo_scale(cr, -1, 1);
      cairo_translate(cr, -slot.middle_x, 0);
    }
    const bool ok = rig.picture->drawPart(cr, slot.part, error);
    cairo_restore(cr);
    // restore runs before the early return, so a failed part leaves the context's state as it was.
    if (!ok) return false;
  }
  return true;
}

BonePoint PointOnBone(const Rig& rig, const Pose& pose, int bone, double dx, double dy,
                      bool mirrored) {
  // at() rejects a bad bone index before the bones[] lookup below.
  const cairo_matrix_t m = boneMatrices(rig, pose).at(static_cast<std::size_t>(bone));
  const Bone& b = rig.bones[static_cast<std::size_t>(bone)];
  // dx and dy are measured from the bone's pivot in picture pixels. The result is measured from
  // the rig's origin, the same frame DrawRig draws in.
  double x = b.pivot_x + dx, y = b.pivot_y + dy;
  cairo_matrix_transform_point(&m, &x, &y);
  // rotate is the bone's accumulated turn in degrees, read from the matrix's first column. It
  // matches the turn while the scales stay positive.
  BonePoint point{x - rig.origin_x, y - rig.origin_y, std::atan2(m.yx, m.xx) / kDegree};
  // Negating x and the turn matches the -1 horizontal scale DrawRig applies about the origin when
  // mirrored.
  if (mirrored) {
    point.x = -point.x;
    point.rotate = -point.rotate;
  }
  return point;
}

}  // namespace picture
