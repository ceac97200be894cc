/*
 * Builds the game's picture resources from scene, SVG and PNG sources. It also builds the palette
 * bytes, rewrites the palette file from the art, and fills screen-info templates with anchor
 * coordinates. sourceFrames turns a scene or SVG into full-colour frames, passing SpeechLoudness
 * to the renderer as its loudness function. Callers then map those frames to the palette that
 * PaletteFor finds and write them out with WriteAseq. FilmFrames renders frame by frame instead,
 * keeping the picture shown so far so that each later frame yields only its changed rectangle.
 * Every file a source reads goes to NoteInput, so the build counts it as an input.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "content/generators.h"
#include "content/manifest.h"
#include "content/picture_generators.h"
#include "content/sound_generators.h"
#include "picture/aseq_writer.h"
#include "picture/game_palette.h"
#include "picture/palette_file.h"
#include "picture/png_io.h"
#include "picture/scene.h"

namespace content {
namespace {

// The size check comes first, so the compare's start index never wraps below zero; "a.svg" against
// ".scene" is false without comparing.
bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A spoken line's loudness per frame: the sound as the speech generator builds it, its mean
// level over each frame's samples, scaled to the loudest frame.
bool SpeechLoudness(const std::string& sound, int rate, std::vector<double>* levels,
                    std::string* error) {
  std::vector<std::uint8_t> bytes;
  // The sound is built exactly as the speech generator would build it, so the loudness matches the
  // sound the game plays.
  if (!Generate("speech", sound, &bytes, error)) return false;
  // When the measurement fails, the sound's name is put in front of its message so the failing
  // line can be found.
  if (WaveLoudness(bytes, rate, levels, error)) return true;
  *error = sound + ": " + *error;
  return false;
}

// Notes each file the scene names as a build input, and only after the scene has loaded.
bool loadScene(const std::string& source, picture::Scene* scene, std::string* error) {
  if (!picture::LoadScene(source, scene, error)) return false;
  for (const std::string& file : scene->files) NoteInput(file);
  return true;
}

// A picture source as frames: a scene, or an SVG document (one still over its whole size).
bool sourceFrames(const std::string& source, int* rate, picture::SceneFrames* frames,
                  std::string* error) {
  // A scene keeps its own frame rate and may carry spoken lines, so it is rendered with
  // SpeechLoudness.
  if (endsWith(source, ".scene")) {
    picture::Scene scene;
    if (!loadScene(source, &scene, error) ||
        !picture::RenderScene(scene, SpeechLoudness, frames, error))
      return false;
    *rate = scene.rate;
    return true;
  }
  if (endsWith(source, ".svg")) {
    // An SVG becomes a scene of one node holding the document, sized to the document.
    picture::Scene scene;
    auto document = picture::SvgDocument::Open(source, error);
    if (!document) return false;
    for (const std::string& file : document->files()) NoteInput(file);
    // Adding 0.5 before truncating rounds the size to the nearest pixel: a width of 99.6 becomes
    // 100, and 99.4 becomes 99.
    scene.width = static_cast<int>(document->width() + 0.5);
    scene.height = static_cast<int>(document->height() + 0.5);
    scene.end = picture::kEndStep;
    scene.nodes.push_back({});
    scene.nodes.back().picture = std::move(document);
    *rate = 0;
    // The rate is 0 for a still, and no loudness function is passed because this scene holds only
    // the document node.
    return picture::RenderScene(scene, nullptr, frames, error);
  }
  *error = source + ": a picture is a .scene or an .svg file";
  // Any other ending fails here, before anything is read.
  return false;
}

// Reads in binary mode so that line ends reach ScreenInfo unchanged; it rewrites them itself.
bool readFile(const std::string& path, std::string* text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  text->assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

}  // namespace

// A non-empty QB_PALETTE wins. Otherwise the palette is palette.gpl in the folder above the
// source's folder.
bool PaletteFor(const std::string& source, picture::Palette* palette, std::string* error) {
  const char* named = std::getenv("QB_PALETTE");
  const std::string path = named && *named ? named : FolderOf(FolderOf(source)) + "/palette.gpl";
  // The path is noted before reading, so it counts as an input even when the read fails.
  NoteInput(path);
  return picture::ReadPaletteFile(path, palette, error);
}

// The frames are rendered before the palette is read, so a bad source fails without touching the
// palette file.
bool ScenePicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  picture::Palette palette;
  picture::Animation animation;
  picture::SceneFrames frames;
  if (!sourceFrames(source, &animation.frame_rate, &frames, error) ||
      !PaletteFor(source, &palette, error))
    return false;
  for (const picture::Image& image : frames.pictures)
    animation.pictures.push_back(picture::MapToPalette(image, palette));
  // The single sequence is the rendered scene's own steps, which index the pictures in their
  // order.
  animation.sequences = {frames.steps};
  *out = picture::WriteAseq(animation);
  return true;
}

bool FilmFrames(const std::string& source, std::vector<std::vector<std::uint8_t>>* out,
                std::string* error) {
  picture::Scene scene;
  picture::Palette palette;
  if (!loadScene(source, &scene, error) || !PaletteFor(source, &palette, error)) return false;
  out->clear();
  picture::Picture shown;  // the picture on the screen so far
  // Each emitted stamp is a one-picture animation: show picture 0 at (x, y), then the end step.
  const auto still = [](const picture::Picture& p, int x, int y) {
    picture::Animation a;
    a.pictures = {p};
    a.sequences = {{{x, y, 0}, {0, 0, picture::kEndStep}}};
    return picture::WriteAseq(a);
  };
  // RenderSceneFrames calls this once for each frame in order. Frame 0 is emitted whole and
  // becomes the screen contents.
  const auto keep = [&](int frame, picture::Image full, std::string*) {
    picture::Picture now = picture::MapToPalette(full, palette);
    if (frame == 0) {
      out->push_back(still(now, 0, 0));
      shown = std::move(now);
      return true;
    }
    // A clear pixel leaves what the frames before put there, as a stamp does.
    int left = now.width, top = now.height, right = -1, bottom = -1;
    // Transparent pixels are first filled from the screen, so they never count as changes. Then
    // the bounds of the differing pixels are taken. If only (3,2) and (5,4) differ, the box is
    // left 3, right 5, top 2, bottom 4: a 3×3 stamp placed at (3,2).
    for (int y = 0; y < now.height; ++y)
      for (int x = 0; x < now.width; ++x) {
        int& pixel = now.pixels[static_cast<std::size_t>(y * now.width + x)];
        // shown is indexed with now's width, so every frame must be the size of frame 0.
        const int before = shown.pixels[static_cast<std::size_t>(y * now.width + x)];
        if (pixel == picture::kTransparent) pixel = before;
        if (pixel == before) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    // When nothing changed, right stays -1 and a single transparent pixel is stamped at (0,0).
    picture::Picture changed{1, 1, {picture::kTransparent}};
    if (right >= 0) {
      // Copies the box row by row out of the filled frame, so pixels that stayed transparent hold
      // what is already shown.
      changed = {right - left + 1, bottom - top + 1, {}};
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
          changed.pixels.push_back(now.pixels[static_cast<std::size_t>(y * now.width + x)]);
    }
    out->push_back(still(changed, right >= 0 ? left : 0, right >= 0 ? top : 0));
    // The filled frame becomes the screen, so the next frame is compared with everything stamped
    // so far.
    shown = std::move(now);
    return true;
  };
  return picture::RenderSceneFrames(scene, SpeechLoudness, keep, error);
}

// The PNG is read first, then the palette. The picture is shown at the origin until the end step.
bool PngPicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  picture::Image image;
  picture::Palette palette;
  if (!picture::ReadPng(source, &image, error) || !PaletteFor(source, &palette, error))
    return false;
  picture::Animation animation;
  animation.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
  animation.pictures = {picture::MapToPalette(image, palette)};
  *out = picture::WriteAseq(animation);
  return true;
}

bool GamePalette(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  picture::Palette palette;
  // The palette file is read directly, with no lookup through PaletteFor and no input noted.
  if (!picture::ReadPaletteFile(source, &palette, error)) return false;
  *out = picture::WritePalette(palette);
  return true;
}

bool SourceImages(const std::string& source, std::vector<picture::Image>* images,
                  std::string* error) {
  // A PNG is read into a new element at the end of the list.
  if (endsWith(source, ".png")) return picture::ReadPng(source, &images->emplace_back(), error);
  int rate = 0;
  picture::SceneFrames frames;
  if (!sourceFrames(source, &rate, &frames, error)) return false;
  // Appends rather than replaces, so RecomputePalette can collect the images of every source in
  // one list.
  images->insert(images->end(), frames.pictures.begin(), frames.pictures.end());
  return true;
}

bool RecomputePalette(const std::string& paletteFile, const std::string& list, std::string* error) {
  picture::Palette current;
  // The current palette is read first because ComputePalette is given it, and its static entries
  // carry over.
  if (!picture::ReadPaletteFile(paletteFile, &current, error)) return false;
  std::ifstream in(list);
  if (!in) {
    *error = "cannot read the palette list " + list;
    return false;
  }
  std::vector<picture::Image> images;
  for (std::string line; std::getline(in, line);) {
    // Cuts a '#' comment, then trailing spaces and CRs; leading spaces stay. "art/a.scene  # hero"
    // becomes "art/a.scene".
    line = line.substr(0, line.find('#'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    // Paths are relative to the list's folder. The first failing source stops everything before
    // the palette file is opened for writing.
    if (!line.empty() && !SourceImages(FolderOf(list) + "/" + line, &images, error)) return false;
  }
  // The text is computed in full before the file is truncated.
  const std::string text = picture::PaletteFileText(picture::ComputePalette(images, current));
  std::ofstream file(paletteFile, std::ios::binary | std::ios::trunc);
  file << text;
  // One stream check after the write catches both a failed open and a failed write.
  if (!file) {
    *error = "cannot write " + paletteFile;
    return false;
  }
  return true;
}

bool ScreenInfo(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  std::string text;
  if (!readFile(source, &text, error)) return false;
  // Group 1 is the optional scene being placed, group 2 the scene holding the anchor, and group 3
  // the anchor's name. For example, "{ hud.scene on room.scene#door }" gives hud.scene, room.scene
  // and door.
  static const std::regex place(R"(\{\s*(?:(\S+)\s+on\s+)?(\S+)#(\w+)\s*\})");
  std::string filled;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), place), end; it != end; ++it) {
    const std::smatch& m = *it;
    picture::Scene at;
    // Each match loads its scene again, relative to the template's folder.
    if (!loadScene(FolderOf(source) + "/" + m[2].str(), &at, error)) return false;
    const auto anchor = at.anchors.find(m[3].str());
    if (anchor == at.anchors.end()) {
      *error = source + ": " + m[2].str() + " has no anchor '" + m[3].str() + "'";
      return false;
    }
    double x = anchor->second.first, y = anchor->second.second;
    // Subtracting the placed scene's origin puts its top-left where its origin lands on the
    // anchor. With anchor (100,40) and origin (10,5), the text becomes "90 35".
    if (m[1].matched) {
      picture::Scene placed;
      if (!loadScene(FolderOf(source) + "/" + m[1].str(), &placed, error)) return false;
      x -= placed.origin_x;
      y -= placed.origin_y;
    }
    // Copies the text between the previous match and this one, then the coordinates in its place.
    filled.append(from, m[0].first);
    // lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    filled += std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
    from = m[0].second;
  }
  // Copies the text after the last match, or the whole template when nothing matched.
  filled.append(from, text.cend());
  // Screen info lines end with CR LF.
  out->clear();
  // CRs are dropped and each LF gets a CR before it, so both LF and CR LF templates come out as CR
  // LF; a lone CR vanishes.
  for (char c : filled) {
    if (c == '\r') continue;
    if (c == '\n') out->push_back('\r');
    out->push_back(static_cast<std::uint8_t>(c));
  }
  return true;
}

}  // namespace content
