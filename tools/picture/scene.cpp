/*
 * Loads a scene from JSON into a list of nodes, each a picture or picture part, a rig, a named
 * drawing or a label, with its path, play keys, hold, speech and shown frames, then renders it
 * frame by frame. Nodes may refer only to earlier nodes (a parent, a holder), so each node is
 * appended before it is read and looks back from its own index, and placing a node recurses
 * through those earlier nodes. Anchors are read once every node exists. Rendering first turns each
 * speaking node's sound into per-frame loudness, then draws each top-level node on its own layer,
 * cuts its edges hard, records it with the cast cover and lays it over the frame. RenderScene
 * crops each frame, shares identical pictures as one cel and adds pause and end steps.
 */
#include "picture/scene.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "picture/cast_cover.h"
#include "picture/drawings.h"
#include "picture/json_file.h"

namespace picture {
namespace {

// With no "ease" given the name stays "linear"; EaseNamed also takes "step", which the message
// leaves out.
bool readEase(const Fields& f, Ease* ease, std::string* error) {
  std::string name = "linear";
  if (!f.text("ease", &name, false, error)) return false;
  if (EaseNamed(name, ease)) return true;
  *error = f.where("ease") + ": ease should be linear, smooth, in, out or hold";
  return false;
}

// "face": "right" or "left", if given.
bool readFace(const Fields& f, std::optional<bool>* left, std::string* error) {
  std::string face;
  if (!f.text("face", &face, false, error)) return false;
  // An absent key leaves the optional unset, so "no facing given" stays apart from "right"; a
  // "face" that is present but empty falls through to the error below.
  if (face.empty() && !f.find("face")) return true;
  if (face != "right" && face != "left") {
    *error = f.where("face") + ": \"face\" should be right or left";
    return false;
  }
  *left = face == "left";
  return true;
}

// The list under `key`, each item checked to be an object.
bool objects(const Fields& f, const char* key, std::vector<const Json*>* out, std::string* error) {
  // A missing key is not an error and leaves `out` untouched; the pointers point into the file's
  // JSON, which must outlive them.
  const Json* list = f.find(key);
  if (!list) return true;
  if (!list->is_array()) {
    *error = f.where(key) + ": \"" + key + "\" should be a list";
    return false;
  }
  for (const Json& item : *list) {
    if (!item.is_object()) {
      *error = f.whereValue(item) + ": \"" + key + "\" should hold objects";
      return false;
    }
    out->push_back(&item);
  }
  return true;
}

// Only indices below `before` are searched, so a node can name only nodes before it (before = 3
// looks at 0, 1 and 2); among duplicate names the first one wins.
int nodeNamed(const Scene& scene, const std::string& name, std::size_t before) {
  for (std::size_t i = 0; i < before && i < scene.nodes.size(); ++i)
    if (scene.nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

bool readHold(const Fields& named, const Scene& scene, std::size_t self, SceneNode* node,
              std::string* error) {
  const Json* j = named.find("held_by");
  if (!j) return true;
  const Fields f = named.inner(*j, named.context() + " held_by");
  if (!j->is_object()) {
    *error = f.where() + ": should be an object";
    return false;
  }
  // readNode has already set `parent` by the time this runs, so this check sees it.
  if (node->parent >= 0) {
    *error = f.where() + ": a node follows a \"parent\" or is \"held_by\" a rig, not both";
    return false;
  }
  Hold hold;
  std::string holder, bone, under;
  if (!f.text("node", &holder, true, error) || !f.text("bone", &bone, true, error) ||
      !f.point("at", &hold.at_x, &hold.at_y, false, error) || !f.flag("turn", &hold.turn, error) ||
      !f.flag("mirror", &hold.mirror, error) || !f.text("under", &under, false, error))
    return false;
  // The holder must come earlier in the scene and must be a rig node; a picture or drawing node of
  // that name is rejected like a missing one.
  hold.node = nodeNamed(scene, holder, self);
  const Rig* rig =
      hold.node < 0 ? nullptr : scene.nodes[static_cast<std::size_t>(hold.node)].rig.get();
  if (!rig) {
    *error = f.where("node") + ": no rig node '" + holder + "' before it";
    return false;
  }
  hold.bone = BoneNamed(*rig, bone);
  if (hold.bone < 0) {
    *error = f.where("bone") + ": " + holder + " has no bone '" + bone + "'";
    return false;
  }
  // "under" is optional; once it names a slot, drawnInside makes this node be drawn among the
  // holder's parts instead of on its own layer.
  if (!under.empty()) {
    hold.under = SlotOfPart(*rig, under);
    if (hold.under < 0) {
      *error = f.where("under") + ": " + holder + " has no part '" + under + "'";
      return false;
    }
  }
  node->held_by = hold;
  return true;
}

bool readPath(const Fields& named, SceneNode* node, std::string* error) {
  std::vector<const Json*> keys;
  if (!objects(named, "path", &keys, error)) return false;
  for (const Json* k : keys) {
    PathKey key;
    const Fields kf = named.inner(*k, named.context() + " path");
    // A key without "scale" keeps the previous key's size rather than snapping back to 1: keys
    // with scale 2 and then none both hold 2.
    key.scale = node->path.empty() ? 1 : node->path.back().scale;
    if (!kf.number("frame", &key.frame, true, error) ||
        !kf.point("at", &key.x, &key.y, true, error) || !readEase(kf, &key.ease, error) ||
        !kf.number("scale", &key.scale, false, error) || !readFace(kf, &key.face_left, error))
      return false;
    if (key.scale <= 0 || key.scale > 100) {
      *error = kf.where("scale") + ": \"scale\" should be above 0 and at most 100";
      return false;
    }
    // Strictly rising frames keep the gap between two keys above zero, which pathAt divides by.
    if (!node->path.empty() && key.frame <= node->path.back().frame) {
      *error = kf.where("frame") + ": frames should rise";
      return false;
    }
    node->path.push_back(key);
  }
  return true;
}

bool readPlay(const Fields& named, SceneNode* node, std::string* error) {
  std::vector<const Json*> keys;
  if (!objects(named, "play", &keys, error)) return false;
  // Checked before the loop, so node->rig may be used below; readNode loads the rig before calling
  // this.
  if (!keys.empty() && !node->rig) {
    *error = named.where("play") + ": only a rig plays";
    return false;
  }
  for (const Json* k : keys) {
    PlayKey key;
    const Fields kf = named.inner(*k, named.context() + " play");
    if (!kf.number("frame", &key.frame, true, error) ||
        !kf.text("animation", &key.animation, false, error) ||
        !kf.text("pose", &key.pose, false, error) || !readFace(kf, &key.face_left, error))
      return false;
    if (!key.animation.empty() && !node->rig->animations.count(key.animation)) {
      *error = kf.where("animation") + ": the rig has no animation '" + key.animation + "'";
      return false;
    }
    if (!key.pose.empty() && !node->rig->poses.count(key.pose)) {
      *error = kf.where("pose") + ": the rig has no pose '" + key.pose + "'";
      return false;
    }
    // A key that only sets a facing is accepted; poseAt skips it, so it turns the node without
    // changing its pose.
    if (key.animation.empty() && key.pose.empty() && !key.face_left) {
      *error = kf.where() + ": wants an animation or a pose of the rig, or a facing";
      return false;
    }
    if (!node->play.empty() && key.frame <= node->play.back().frame) {
      *error = kf.where("frame") + ": frames should rise";
      return false;
    }
    node->play.push_back(key);
  }
  return true;
}

bool readDrawing(const Fields& named, SceneNode* node, std::string* error) {
  double box[2] = {0, 0};
  if (!HasDrawing(node->drawing)) {
    *error = named.where("draw") + ": no drawing '" + node->drawing + "'";
    return false;
  }
  if (!named.numbers("box", 2, box, true, error)) return false;
  if (box[0] < 1 || box[1] < 1 || box[0] > 4096 || box[1] > 4096) {
    *error = named.where("box") + ": \"box\" should be 1 to 4096 pixels each way";
    return false;
  }
  // The box is truncated to whole pixels; its half width below is the line about which a mirrored
  // drawing flips.
  node->box_width = static_cast<int>(box[0]);
  node->box_height = static_cast<int>(box[1]);
  node->middle_x = node->box_width / 2.0;
  if (const Json* args = named.find("args")) {
    if (!args->is_array() ||
        std::any_of(args->begin(), args->end(), [](const Json& a) { return !a.is_number(); })) {
      *error = named.where("args") + ": \"args\" should be a list of numbers";
      return false;
    }
    // The numbers are passed to the drawing after the turn phase that drawNode may put in front of
    // them.
    for (const Json& a : *args) node->args.push_back(a.get<double>());
  }
  return true;
}

bool readNode(const JsonFile& file, const Json& j, Scene* scene, SceneNode* node,
              std::string* error) {
  const std::string& path = file.path();
  // The caller has already appended this node, so `self` is its own index and also the bound for
  // earlier-node lookups.
  const std::size_t self = scene->nodes.size() - 1;
  // The name is read first so that every later message can say which node is wrong.
  if (!Fields(file, j, "node").text("name", &node->name, false, error)) return false;
  const Fields named(file, j, node->name.empty() ? "node" : "node " + node->name);
  std::string parent;
  if (!named.text("parent", &parent, false, error)) return false;
  node->parent = parent.empty() ? -1 : nodeNamed(*scene, parent, self);
  if (!parent.empty() && node->parent < 0) {
    *error = named.where("parent") + ": no node '" + parent + "' before it";
    return false;
  }
  std::string picture, rig;
  std::optional<bool> face;
  if (!named.text("picture", &picture, false, error) ||
      !named.text("part", &node->part, false, error) || !named.text("rig", &rig, false, error) ||
      !named.text("draw", &node->drawing, false, error) ||
      !named.number("scale", &node->scale, false, error) ||
      !named.number("turn", &node->turn, false, error) || !readFace(named, &face, error) ||
      !named.flag("over_cast", &node->over_cast, error))
    return false;
  node->face_left = face.value_or(false);
  // Each non-empty name counts as 1, so this catches any two or three of the sources given
  // together.
  if (!picture.empty() + !rig.empty() + !node->drawing.empty() > 1) {
    *error = named.where() + ": wants only one of \"picture\", \"rig\" or \"draw\"";
    return false;
  }
  if (!picture.empty()) {
    // The file is listed before opening so that the build still depends on it when opening fails.
    scene->files.push_back(BesideFile(path, picture));
    node->picture = SvgDocument::Open(BesideFile(path, picture), error);
    if (!node->picture) {
      *error = named.where("picture") + ": " + *error;
      return false;
    }
    scene->files.insert(scene->files.end(), node->picture->files().begin(),
                        node->picture->files().end());
    // A mirrored picture flips about its middle, or about the middle of the chosen part's box when
    // only a part is drawn.
    node->middle_x = node->picture->width() / 2;
    if (!node->part.empty()) {
      Box box;
      if (!node->picture->hasPart(node->part)) {
        *error = named.where("part") + ": " + picture + " has no part '" + node->part + "'";
        return false;
      }
      if (!node->picture->partBox(node->part, &box, error)) return false;
      node->middle_x = box.x + box.width / 2;
    }
  }
  if (!rig.empty()) {
    node->rig = std::make_shared<Rig>();
    const bool loaded = LoadRig(BesideFile(path, rig), node->rig.get(), error);
    // The rig's files are listed even when loading failed, for the same reason as the picture
    // above.
    scene->files.insert(scene->files.end(), node->rig->files.begin(), node->rig->files.end());
    if (!loaded) {
      *error = named.where("rig") + ": " + *error;
      return false;
    }
  }
  if (!node->drawing.empty() && !readDrawing(named, node, error)) return false;
  if (named.find("text") && !ReadLabel(named, path, scene, node, error)) return false;
  if (named.find("clip")) {
    if (!named.numbers("clip", 4, node->clip, true, error)) return false;
    node->clipped = true;
  }
  // Starts from the node's existing show range, so a missing "show" keeps it; drawNode shows
  // frames from show_from up to, not including, show_to.
  double show[2] = {node->show_from, node->show_to};
  if (!named.numbers("show", 2, show, false, error)) return false;
  node->show_from = show[0];
  node->show_to = show[1];
  // readPlay needs the rig loaded above, and readHold needs the parent already set and the earlier
  // nodes read.
  if (!readPath(named, node, error) || !readPlay(named, node, error) ||
      !readHold(named, *scene, self, node, error))
    return false;
  if (const Json* say = named.find("say")) {
    const Fields sf = named.inner(*say, named.context() + " say");
    // Speech picks among the rig's talk poses, so a node without any is refused.
    if (!node->rig || node->rig->talk.empty()) {
      *error = sf.where() + ": only a rig with talking poses says things";
      return false;
    }
    if (!sf.text("sound", &node->say_sound, true, error) ||
        !sf.number("frame", &node->say_frame, true, error) ||
        !sf.number("until", &node->say_until, false, error))
      return false;
    // The sound is made relative to the scene file and listed as a dependency.
    node->say_sound = BesideFile(path, node->say_sound);
    scene->files.push_back(node->say_sound);
  }
  return true;
}

// Declared ahead because readAnchor places parts by a node's path.
void pathAt(const SceneNode& node, double frame, double* x, double* y, double* scale);

bool readAnchor(const Scene& scene, const Fields& f, const Json& j, double* x, double* y,
                std::string* error) {
  // A plain pair is taken as a point as it stands; anything else is read as an object naming a
  // picture part.
  if (j.is_array()) {
    if (j.size() == 2 && j[0].is_number() && j[1].is_number()) {
      *x = j[0].get<double>();
      *y = j[1].get<double>();
      return true;
    }
    *error = f.where() + ": a point should be 2 numbers";
    return false;
  }
  std::string part, at = "centre", name;
  double frame = -1;  // -1: where the node's path starts
  if (!f.text("part", &part, true, error) || !f.text("at", &at, false, error) ||
      !f.number("frame", &frame, false, error) || !f.text("node", &name, false, error))
    return false;
  // The first picture node holding the part is used, or the first of that name when "node" is
  // given.
  for (const SceneNode& node : scene.nodes) {
    if (!node.picture || !node.picture->hasPart(part)) continue;
    if (!name.empty() && node.name != name) continue;
    Box b;
    if (!node.picture->partBox(part, &b, error)) return false;
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    if (at == "centre")
      *x = cx, *y = cy;
    else if (at == "top")
      *x = cx, *y = b.y;
    else if (at == "bottom")
      *x = cx, *y = b.y + b.height;
    else if (at == "left")
      *x = b.x, *y = cy;
    else if (at == "right")
      *x = b.x + b.width, *y = cy;
    else {
      *error = f.where("at") + ": \"at\" should be centre, top, bottom, left or right";
      return false;
    }
    // At a frame, the point follows the node's own path (a parent's is not added): a moving
    // part's place, such as a hook's, for a table of where it is.
    double px = 0, py = 0, scale = 1;
    // Without a frame the path's first key is used, or the origin with the node's scale when there
    // is no path. Example: part centre (10, 20), start (100, 50), size 2 gives (120, 90).
    if (frame >= 0) {
      pathAt(node, frame, &px, &py, &scale);
    } else {
      const PathKey first = node.path.empty() ? PathKey{} : node.path.front();
      px = first.x, py = first.y, scale = node.scale * first.scale;
    }
    *x = *x * scale + px;
    *y = *y * scale + py;
    return true;
  }
  *error = f.where("part") + ": no picture of the scene" + (name.empty() ? "" : " named " + name) +
           " has a part '" + part + "'";
  return false;
}

// Where a node's path puts it at a frame, and how large.
void pathAt(const SceneNode& node, double frame, double* x, double* y, double* scale) {
  *x = *y = 0;
  *scale = node.scale;
  // Without a path the node stays at (0, 0) with its own scale.
  if (node.path.empty()) return;
  // The loop leaves `i` at the last key at or before the frame, or at 0 when the frame comes
  // before every key.
  std::size_t i = 0;
  while (i + 1 < node.path.size() && node.path[i + 1].frame <= frame) ++i;
  const PathKey& a = node.path[i];
  const PathKey& b = node.path[i + 1 < node.path.size() ? i + 1 : i];
  // t is 0 before the first key and past the last, so the node holds there. Example: x 0 at frame
  // 0 and x 100 at frame 10, linear, gives x 50 at frame 5.
  const double t =
      &a == &b || frame <= a.frame ? 0 : Eased(a.ease, (frame - a.frame) / (b.frame - a.frame));
  *x = a.x + (b.x - a.x) * t;
  *y = a.y + (b.y - a.y) * t;
  *scale *= a.scale + (b.scale - a.scale) * t;
}

// Which way a node looks at a frame: the last key that says so, a play key after a path key.
bool facesLeftAt(const SceneNode& node, double frame) {
  // With `>=`, a later key at the same frame wins, and because play keys are scanned after path
  // keys, a play key beats a path key at the same frame.
  bool left = node.face_left;
  double since = -1e18;
  for (const PathKey& k : node.path)
    if (k.face_left && k.frame <= frame && k.frame >= since) left = *k.face_left, since = k.frame;
  for (const PlayKey& k : node.play)
    if (k.face_left && k.frame <= frame && k.frame >= since) left = *k.face_left, since = k.frame;
  return left;
}

bool poseAt(const SceneNode& node, double frame, const std::vector<double>& talk, Pose* pose,
            std::string* error) {
  *pose = Pose{};
  // Only keys with an animation or a pose count here, so facing-only keys leave the pose running.
  const PlayKey* key = nullptr;
  for (const PlayKey& k : node.play)
    if (k.frame <= frame && (!k.animation.empty() || !k.pose.empty())) key = &k;
  // The animation's time starts at its key's frame: a key at frame 20 plays frame 5 of it at scene
  // frame 25.
  if (key && !key->animation.empty() &&
      !PoseAt(*node.rig, key->animation, frame - key->frame, pose, error))
    return false;
  // The key's pose is the base and the animation is layered on it; a pose alone is layered over
  // the empty pose.
  if (key && !key->pose.empty()) *pose = Layer(node.rig->poses.at(key->pose), *pose);
  // `talk` holds one loudness per scene frame counted from the speech's start; `at` picks the one
  // for this frame.
  const long at = std::lround(frame - node.say_frame);
  if (!talk.empty() && at >= 0 && at < static_cast<long>(talk.size()) && frame < node.say_until) {
    // Quiet frames keep the mouth shut; louder ones open it wider.
    const std::size_t n = node.rig->talk.size();
    // The loudness scales into the talk list and is capped at its end: with two poses, 0.3 picks 0
    // and 0.7 or 1.0 picks 1.
    const std::size_t k = std::min(n - 1, static_cast<std::size_t>(talk[at] * n));
    *pose = Layer(*pose, node.rig->poses.at(node.rig->talk[k]));
  }
  return true;
}

// How a node is drawn at a frame: its place, turn and size over the scene's canvas, and whether
// it is mirrored (about a rig's origin, or about the middle of a picture or drawing).
struct Placement {
  // The node's whole transform from canvas coordinates, applied on top of the context's matrix.
  cairo_matrix_t matrix;
  bool mirrored = false;
};

bool placeNode(const Scene& scene, std::size_t index, int frame,
               const std::vector<std::vector<double>>& talk, Placement* out, std::string* error) {
  const SceneNode& node = scene.nodes[index];
  cairo_matrix_init_identity(&out->matrix);
  // Mirroring is needed only when the wanted facing differs from the drawn one: a rig drawn facing
  // left and wanted left is not mirrored.
  bool mirrored = facesLeftAt(node, frame) != (node.rig && node.rig->faces_left);
  if (node.held_by) {
    const Hold& hold = *node.held_by;
    const auto holderIndex = static_cast<std::size_t>(hold.node);
    const SceneNode& holder = scene.nodes[holderIndex];
    Placement held;
    Pose pose;
    // The holder is placed and posed at the same frame, which recurses through its own holder or
    // parent.
    if (!placeNode(scene, holderIndex, frame, talk, &held, error) ||
        !poseAt(holder, frame, talk[holderIndex], &pose, error))
      return false;
    const BonePoint point =
        PointOnBone(*holder.rig, pose, hold.bone, hold.at_x, hold.at_y, held.mirrored);
    // The held node starts from the holder's full transform, so the holder's place and size carry
    // over to it.
    out->matrix = held.matrix;
    cairo_matrix_translate(&out->matrix, point.x, point.y);
    // PointOnBone gives degrees, and cairo wants radians.
    if (hold.turn) cairo_matrix_rotate(&out->matrix, point.rotate * 3.14159265358979323846 / 180);
    // With "mirror", a held thing flips along with a mirrored holder.
    if (hold.mirror && held.mirrored) mirrored = !mirrored;
  } else if (node.parent >= 0) {
    Placement parent;
    if (!placeNode(scene, static_cast<std::size_t>(node.parent), frame, talk, &parent, error))
      return false;
    // Only the parent's resulting translation is taken, not its scale or turn.
    cairo_matrix_init_translate(&out->matrix, parent.matrix.x0, parent.matrix.y0);
  }
  double x, y, scale;
  pathAt(node, frame, &x, &y, &scale);
  // The node's own path then moves it, and scales it about its new place.
  cairo_matrix_translate(&out->matrix, x, y);
  cairo_matrix_scale(&out->matrix, scale, scale);
  out->mirrored = mirrored;
  return true;
}

bool drawNode(cairo_t* cr, const Scene& scene, std::size_t index, int frame,
              const std::vector<std::vector<double>>& talk, std::string* error) {
  const SceneNode& node = scene.nodes[index];
  if (frame < node.show_from || frame >= node.show_to) return true;
  Placement place;
  if (!placeNode(scene, index, frame, talk, &place, error)) return false;
  cairo_save(cr);
  // Captured before the clip and this node's transform: a node drawn inside places itself through
  // its holder again, so it must start from the bare canvas.
  cairo_matrix_t canvas;  // what a node held inside this one starts from
  cairo_get_matrix(cr, &canvas);
  // The clip is given in canvas coordinates, before the node's transform.
  if (node.clipped) {
    cairo_rectangle(cr, node.clip[0], node.clip[1], node.clip[2] - node.clip[0],
                    node.clip[3] - node.clip[1]);
    cairo_clip(cr);
  }
  cairo_transform(cr, &place.matrix);
  // A rig mirrors itself about its origin through RigView; other nodes flip about their middle
  // here.
  if (place.mirrored && !node.rig) {
    cairo_translate(cr, node.middle_x, 0);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -node.middle_x, 0);
  }
  bool ok = true;
  if (node.picture) {
    ok = node.part.empty() ? node.picture->draw(cr, error)
                           : node.picture->drawPart(cr, node.part, error);
  } else if (node.rig) {
    RigView view;
    view.mirrored = place.mirrored;
    for (std::size_t i = index + 1; i < scene.nodes.size(); ++i) {
      const auto& hold = scene.nodes[i].held_by;
      if (!hold || hold->node != static_cast<int>(index) || hold->under < 0) continue;
      // The lambda keeps references to locals and arguments of this call; they stay valid because
      // DrawRig runs it before this function returns.
      view.inserts.push_back({hold->under, [&, i](cairo_t* c, std::string* why) {
                                cairo_save(c);
                                cairo_set_matrix(c, &canvas);
                                const bool drawn = drawNode(c, scene, i, frame, talk, why);
                                cairo_restore(c);
                                return drawn;
                              }});
    }
    Pose pose;
    ok =
        poseAt(node, frame, talk[index], &pose, error) && DrawRig(cr, *node.rig, pose, view, error);
  } else if (!node.drawing.empty()) {
    std::vector<double> args = node.args;
    // A positive "turn" puts the phase of a cycle of that many frames in front of the arguments:
    // turn 12 at frame 15 gives 3/12 = 0.25.
    if (node.turn > 0) args.insert(args.begin(), std::fmod(frame, node.turn) / node.turn);
    cairo_rectangle(cr, 0, 0, node.box_width, node.box_height);
    cairo_clip(cr);
    ok = DrawNamed(cr, node.drawing, node.box_width, node.box_height, args, error);
  } else if (node.label) {
    DrawLabel(cr, *node.label);
  }
  cairo_restore(cr);
  // Errors from nested nodes already begin with "node ", so each error carries only one node name.
  if (!ok && error->rfind("node ", 0) != 0) *error = "node " + node.name + ": " + *error;
  return ok;
}

// Drawn inside its holder rather than on a layer of its own.
bool drawnInside(const SceneNode& node) {
  // Such a node is drawn by its holder's DrawRig, between the holder's parts.
  return node.held_by && node.held_by->under >= 0;
}

// The smallest picture holding every opaque pixel, and where it was cut from.
Image crop(const Image& full, int* left, int* top) {
  // A pixel counts as drawn when the fourth byte of its four (the alpha in the rgba layout) is not
  // zero.
  int x0 = full.width, y0 = full.height, x1 = -1, y1 = -1;
  for (int y = 0; y < full.height; ++y)
    for (int x = 0; x < full.width; ++x)
      if (full.rgba[(static_cast<std::size_t>(y) * full.width + x) * 4 + 3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // A frame with nothing drawn becomes a single pixel at (0, 0).
  if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing drawn: one clear pixel
  Image out;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y) {
    const auto row = full.rgba.begin() + (static_cast<long>(y) * full.width + x0) * 4;
    out.rgba.insert(out.rgba.end(), row, row + out.width * 4);
  }
  *left = x0;
  *top = y0;
  return out;
}

}  // namespace

bool LoadScene(const std::string& path, Scene* scene, std::string* error) {
  *scene = Scene{};
  JsonFile file;
  if (!file.read(path, error)) return false;
  scene->files.push_back(path);
  const Fields f(file, file.root(), "");
  // The size defaults to 640 by 480 and the corner to (0, 0).
  double size[2] = {640, 480}, corner[2] = {0, 0};
  std::string end = "repeat";
  if (!f.numbers("size", 2, size, false, error) || !f.integer("rate", &scene->rate, false, error) ||
      !f.integer("frames", &scene->frames, false, error) ||
      !f.point("origin", &scene->origin_x, &scene->origin_y, false, error) ||
      !f.numbers("corner", 2, corner, false, error) || !f.text("end", &end, false, error))
    return false;
  if (size[0] < 1 || size[1] < 1 || size[0] > 4096 || size[1] > 4096 || scene->rate < 0 ||
      scene->rate > 127 || scene->frames < 1 || scene->frames > 10000) {
    *error = f.where() +
             ": wants a size of 1 to 4096 pixels each way, a rate of 0 to 127 and 1 to "
             "10000 frames";
    return false;
  }
  // The corner is rounded to whole pixels; rendering shifts the scene by it so that it lands at
  // the layer's (0, 0).
  scene->corner_x = static_cast<int>(std::lround(corner[0]));
  scene->corner_y = static_cast<int>(std::lround(corner[1]));
  scene->width = static_cast<int>(size[0]);
  scene->height = static_cast<int>(size[1]);
  if (end == "repeat")
    scene->end = kRepeatStep;
  else if (end == "end")
    scene->end = kEndStep;
  else if (end == "hold")
    scene->end = kHoldStep;
  else {
    *error = f.where("end") + ": \"end\" should be repeat, end or hold";
    return false;
  }
  if (const Json* pauses = f.find("pause_after")) {
    // A value that is not a list becomes [-1], which fails the check below, so it is reported like
    // a bad frame.
    for (const Json& p : pauses->is_array() ? *pauses : Json::array({-1})) {
      if (!p.is_number_integer() || p.get<int>() < 0 || p.get<int>() >= scene->frames) {
        *error = f.where("pause_after") + ": \"pause_after\" should list frames of the scene";
        return false;
      }
      scene->pauses.push_back(p.get<int>());
    }
  }
  std::vector<const Json*> nodes;
  if (!objects(f, "nodes", &nodes, error)) return false;
  // The node is appended before it is read, so readNode finds its own index as the last one.
  for (const Json* j : nodes)
    if (!readNode(file, *j, scene, &scene->nodes.emplace_back(), error)) return false;
  if (const Json* anchors = f.find("anchors")) {
    if (!anchors->is_object()) {
      *error = f.where("anchors") + ": \"anchors\" should be an object";
      return false;
    }
    // Anchors are read after all nodes so that they can find any node's picture; the entry is
    // created before it is filled.
    for (const auto& [name, j] : anchors->items()) {
      auto& [x, y] = scene->anchors[name];
      if (!readAnchor(*scene, f.inner(j, "anchor " + name), j, &x, &y, error)) return false;
    }
  }
  return true;
}

bool RenderSceneFrames(const Scene& scene, const Loudness& loudness, const FrameSink& sink,
                       std::string* error) {
  // One loudness list per node, left empty for nodes that say nothing.
  std::vector<std::vector<double>> talk(scene.nodes.size());
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    if (scene.nodes[i].say_sound.empty()) continue;
    // A scene with rate 0 measures loudness at 15 frames a second.
    if (!loudness ||
        !loudness(scene.nodes[i].say_sound, scene.rate ? scene.rate : 15, &talk[i], error))
      return false;
  }
  // Each node is drawn alone and cut to hard edges before it goes over the frame, as the game
  // lays sprites over a background: a figure looks the same alone and in front of something.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
  // One layer is cleared and reused for each node in turn.
  cairo_surface_t* layer =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
  CastCover cover(scene.width, scene.height);
  bool ok = true;
  for (int frame = 0; ok && frame < scene.frames; ++frame) {
    // The cover is reset each frame, then sees each node's layer in drawing order.
    cover.startFrame();
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (std::size_t i = 0; ok && i < scene.nodes.size(); ++i) {
      // Nodes drawn inside their holder get no layer of their own.
      if (drawnInside(scene.nodes[i])) continue;
      cairo_t* lr = cairo_create(layer);
      cairo_set_operator(lr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(lr);
      cairo_set_operator(lr, CAIRO_OPERATOR_OVER);
      cairo_translate(lr, -scene.corner_x, -scene.corner_y);
      ok = drawNode(lr, scene, i, frame, talk, error);
      cairo_destroy(lr);
      // The layer is still laid over the frame after a failure; `ok` then stops both loops.
      CutTransparency(layer);
      if (ok) ok = cover.add(scene, i, frame, layer, error);
      cairo_set_source_surface(cr, layer, 0, 0);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
    if (ok) ok = sink(frame, ImageFromSurface(surface), error);
  }
  cairo_surface_destroy(layer);
  cairo_surface_destroy(surface);
  return ok;
}

void KeepFrame(const Image& full, int corner_x, int corner_y, SceneFrames* out) {
  Step step;
  // The crop's offset is moved back by the corner into scene coordinates.
  Image picture = crop(full, &step.x, &step.y);
  step.x += corner_x;
  step.y += corner_y;
  auto same = std::find_if(out->pictures.begin(), out->pictures.end(), [&](const Image& p) {
    return p.width == picture.width && p.height == picture.height && p.rgba == picture.rgba;
  });
  // The cel is the matching picture's index, or the next index when a new picture is kept, so
  // identical frames share one cel.
  step.cel = static_cast<int>(same - out->pictures.begin());
  if (same == out->pictures.end()) out->pictures.push_back(std::move(picture));
  out->steps.push_back(step);
}

bool RenderScene(const Scene& scene, const Loudness& loudness, SceneFrames* out,
                 std::string* error) {
  *out = SceneFrames{};
  const auto keep = [&](int frame, Image full, std::string*) {
    KeepFrame(full, scene.corner_x, scene.corner_y, out);
    // A pause step comes right after the frame it follows.
    if (std::count(scene.pauses.begin(), scene.pauses.end(), frame))
      out->steps.push_back({0, 0, kPauseStep});
    return true;
  };
  if (!RenderSceneFrames(scene, loudness, keep, error)) return false;
  // The scene's chosen ending comes after the last frame.
  out->steps.push_back({0, 0, scene.end});
  // The player reads on after a repeat or a hold: an end step closes every sequence.
  if (scene.end != kEndStep) out->steps.push_back({0, 0, kEndStep});
  return true;
}

}  // namespace picture
