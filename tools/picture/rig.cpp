#include "picture/rig.h"

#include <algorithm>
#include <cmath>

#include "picture/json_file.h"

namespace picture {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

bool readEase(const Fields& f, Ease* ease, std::string* error) {
  std::string name = "linear";
  if (!f.text("ease", &name, false, error)) return false;
  if (EaseNamed(name, ease)) return true;
  *error = f.where() + ": ease should be linear, smooth, in, out or step";
  return false;
}

bool readBoneState(const Json& j, const std::string& where, BoneState* s, std::string* error) {
  const Fields f(j, where);
  if (!j.is_object()) {
    *error = where + ": a bone's values should be an object";
    return false;
  }
  double scale = 1;
  if (!f.number("x", &s->x, false, error) || !f.number("y", &s->y, false, error) ||
      !f.number("rotate", &s->rotate, false, error) || !f.number("scale", &scale, false, error))
    return false;
  s->scale_x = s->scale_y = scale;
  return f.number("scale_x", &s->scale_x, false, error) &&
         f.number("scale_y", &s->scale_y, false, error);
}

bool readPartList(const Fields& f, const char* key, bool shown, const Rig& rig, Pose* pose,
                  std::string* error) {
  const Json* list = f.find(key);
  if (!list) return true;
  if (!list->is_array()) {
    *error = f.where() + ": \"" + key + "\" should be a list of parts";
    return false;
  }
  for (const Json& part : *list) {
    const bool known =
        part.is_string() && std::any_of(rig.slots.begin(), rig.slots.end(), [&](const Slot& s) {
          return s.part == part.get<std::string>();
        });
    if (!known) {
      *error = f.where() + ": \"" + key + "\" names " + part.dump() + ", not a part of the rig";
      return false;
    }
    pose->shown[part.get<std::string>()] = shown;
  }
  return true;
}

bool readPoses(const std::string& path, Rig* rig, std::string* error) {
  Json json;
  if (!ReadJson(path, &json, error)) return false;
  rig->files.push_back(path);
  const Json* poses = Fields(json, path).find("poses");
  if (poses && poses->is_object()) {
    for (const auto& [name, j] : poses->items()) {
      const std::string where = path + ": pose " + name;
      Pose pose;
      const Fields f(j, where);
      if (const Json* bones = f.find("bones")) {
        if (!bones->is_object()) {
          *error = where + ": \"bones\" should be an object";
          return false;
        }
        for (const auto& [bone, values] : bones->items()) {
          if (std::none_of(rig->bones.begin(), rig->bones.end(),
                           [&](const Bone& b) { return b.name == bone; })) {
            *error = where + ": no bone '" + bone + "'";
            return false;
          }
          if (!readBoneState(values, where + " " + bone, &pose.bones[bone], error)) return false;
        }
      }
      if (!readPartList(f, "show", true, *rig, &pose, error) ||
          !readPartList(f, "hide", false, *rig, &pose, error))
        return false;
      rig->poses[name] = pose;
    }
  } else if (poses) {
    *error = path + ": \"poses\" should be an object";
    return false;
  }
  const Json* animations = Fields(json, path).find("animations");
  if (!animations) return true;
  if (!animations->is_object()) {
    *error = path + ": \"animations\" should be an object";
    return false;
  }
  for (const auto& [name, j] : animations->items()) {
    const std::string where = path + ": animation " + name;
    const Fields f(j, where);
    RigAnimation a;
    if (!f.number("length", &a.length, true, error) || !f.flag("loop", &a.loop, error))
      return false;
    const Json* keys = f.find("keys");
    if (!keys || !keys->is_array() || keys->empty() || a.length <= 0) {
      *error = where + ": wants a length above 0 and a list of keys";
      return false;
    }
    for (const Json& k : *keys) {
      PoseKey key;
      const Fields kf(k, where);
      if (!kf.number("frame", &key.frame, true, error) ||
          !kf.text("pose", &key.pose, true, error) || !readEase(kf, &key.ease, error))
        return false;
      if (!rig->poses.count(key.pose)) {
        *error = where + ": no pose '" + key.pose + "'";
        return false;
      }
      if (key.frame < 0 || key.frame >= a.length ||
          (!a.keys.empty() && key.frame <= a.keys.back().frame)) {
        *error = where + ": key frames should rise from 0 and stay below the length";
        return false;
      }
      a.keys.push_back(key);
    }
    rig->animations[name] = a;
  }
  return true;
}

}  // namespace

bool LoadRig(const std::string& path, Rig* rig, std::string* error) {
  *rig = Rig{};
  Json json;
  if (!ReadJson(path, &json, error)) return false;
  rig->files.push_back(path);
  const Fields f(json, path);
  std::string svg;
  if (!f.text("picture", &svg, true, error) ||
      !f.point("origin", &rig->origin_x, &rig->origin_y, true, error))
    return false;
  rig->files.push_back(BesideFile(path, svg));
  rig->picture = SvgDocument::Open(BesideFile(path, svg), error);
  if (!rig->picture) return false;

  const Json* bones = f.find("bones");
  if (!bones || !bones->is_array() || bones->empty()) {
    *error = path + ": wants a list of bones";
    return false;
  }
  for (const Json& j : *bones) {
    Bone bone;
    const Fields bf(j, path + ": bone");
    std::string parent;
    if (!bf.text("name", &bone.name, true, error) || !bf.text("parent", &parent, false, error) ||
        !bf.point("pivot", &bone.pivot_x, &bone.pivot_y, true, error))
      return false;
    for (std::size_t i = 0; i < rig->bones.size(); ++i) {
      if (rig->bones[i].name == bone.name) {
        *error = path + ": two bones named '" + bone.name + "'";
        return false;
      }
      if (rig->bones[i].name == parent) bone.parent = static_cast<int>(i);
    }
    if (!parent.empty() && bone.parent < 0) {
      *error = path + ": bone " + bone.name + " hangs from '" + parent + "', not a bone above it";
      return false;
    }
    rig->bones.push_back(bone);
  }

  const Json* slots = f.find("slots");
  if (!slots || !slots->is_array()) {
    *error = path + ": wants a list of slots";
    return false;
  }
  for (const Json& j : *slots) {
    Slot slot;
    std::string bone;
    const Fields sf(j, path + ": slot");
    if (!sf.text("part", &slot.part, true, error) || !sf.text("bone", &bone, true, error) ||
        !sf.flag("visible", &slot.visible, error))
      return false;
    auto it = std::find_if(rig->bones.begin(), rig->bones.end(),
                           [&](const Bone& b) { return b.name == bone; });
    if (it == rig->bones.end()) {
      *error = path + ": slot " + slot.part + " hangs from '" + bone + "', not a bone";
      return false;
    }
    if (!rig->picture->hasPart(slot.part)) {
      *error = path + ": " + svg + " has no part '" + slot.part + "'";
      return false;
    }
    slot.bone = static_cast<int>(it - rig->bones.begin());
    rig->slots.push_back(slot);
  }

  if (const Json* files = f.find("poses")) {
    if (!files->is_array()) {
      *error = path + ": \"poses\" should be a list of pose files";
      return false;
    }
    for (const Json& file : *files)
      if (!file.is_string() || !readPoses(BesideFile(path, file.get<std::string>()), rig, error)) {
        if (!file.is_string()) *error = path + ": \"poses\" should be a list of pose files";
        return false;
      }
  }
  if (const Json* talk = f.find("talk")) {
    for (const Json& pose : *talk) {
      if (!pose.is_string() || !rig->poses.count(pose.get<std::string>())) {
        *error = path + ": \"talk\" should list poses of the rig";
        return false;
      }
      rig->talk.push_back(pose.get<std::string>());
    }
  }
  return true;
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
  return t;
}

Pose Tween(const Pose& a, const Pose& b, double t) {
  Pose out;
  out.shown = a.shown;
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  std::map<std::string, BoneState> names = a.bones;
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
  if (a.loop) f = std::fmod(std::fmod(frame, a.length) + a.length, a.length);
  // The last key before the frame, and the one after it (round to the first when looping).
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].frame <= f) ++i;
  if (f < keys[i].frame) {  // before the first key: a loop comes round from its last key
    if (!a.loop) {
      *pose = rig.poses.at(keys[0].pose);
      return true;
    }
    i = keys.size() - 1;
    f += a.length;
  }
  const PoseKey* next = i + 1 < keys.size() ? &keys[i + 1] : a.loop ? &keys[0] : nullptr;
  if (!next) {
    *pose = rig.poses.at(keys[i].pose);
    return true;
  }
  const double span = next->frame + (next == &keys[0] ? a.length : 0) - keys[i].frame;
  *pose = Tween(rig.poses.at(keys[i].pose), rig.poses.at(next->pose),
                Eased(keys[i].ease, (f - keys[i].frame) / span));
  return true;
}

bool DrawRig(cairo_t* cr, const Rig& rig, const Pose& pose, std::string* error) {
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
    if (b.parent >= 0)
      cairo_matrix_multiply(&world[i], &local, &world[static_cast<std::size_t>(b.parent)]);
    else
      world[i] = local;
  }
  for (const Slot& slot : rig.slots) {
    bool shown = slot.visible;
    if (auto it = pose.shown.find(slot.part); it != pose.shown.end()) shown = it->second;
    if (!shown) continue;
    cairo_save(cr);
    cairo_translate(cr, -rig.origin_x, -rig.origin_y);
    cairo_transform(cr, &world[static_cast<std::size_t>(slot.bone)]);
    const bool ok = rig.picture->drawPart(cr, slot.part, error);
    cairo_restore(cr);
    if (!ok) return false;
  }
  return true;
}

}  // namespace picture
