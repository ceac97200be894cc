/*
 * Maps a generator name from the content build to the function that turns one source file into
 * resource bytes, or into a series of resources for film and items. Lookup is a linear scan over a
 * fixed table. Each Has function checks the same table that its Generate counterpart runs from, so
 * any name it accepts will run. A separate process-wide list records input paths in first-seen
 * order without duplicates until it is cleared.
 */
#include "content/generators.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "content/picture_generators.h"
#include "content/sound_generators.h"
#include "font/font_source.h"
#include "font/nfnt_writer.h"

namespace content {
namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  // Reads the whole file as bytes; the default-constructed iterator marks the end of the stream.
  out->assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

bool raw(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  return readFile(source, out, error);
}

// Text resources hold lines ended by CR LF, whatever the source file uses; a UTF-8 byte-order mark
// is dropped.
bool text(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!readFile(source, &bytes, error)) return false;
  std::size_t start = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  out->clear();
  for (std::size_t i = start; i < bytes.size(); ++i) {
    // Every CR is dropped and every LF gets a CR before it, so LF and CR LF sources both come out
    // as CR LF; a last line without an LF stays unterminated.
    if (bytes[i] == '\r') continue;
    if (bytes[i] == '\n') out->push_back('\r');
    out->push_back(bytes[i]);
  }
  return true;
}

// A strike font from a TrueType face (see font/font_source.h).
bool strikeFont(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  nfnt::Font font;
  if (!nfnt::LoadFontSource(source, &font, error)) return false;
  *out = nfnt::Encode(font);
  return true;
}

// Scanned in order, and the first matching name is the one run.
const struct {
  const char* name;
  bool (*run)(const std::string&, std::vector<std::uint8_t>*, std::string*);
} kGenerators[] = {{"raw", raw},
                   {"text", text},
                   {"nfnt", strikeFont},
                   {"speech", Speech},
                   {"effect", Effect},
                   {"music", Music},
                   {"mix", Mix},
                   {"picture", ScenePicture},
                   {"png", PngPicture},
                   {"palette", GamePalette},
                   {"screeninfo", ScreenInfo}};

}  // namespace

bool HasGenerator(const std::string& name) {
  for (const auto& g : kGenerators)
    if (name == g.name) return true;
  return false;
}

bool Generate(const std::string& name, const std::string& source, std::vector<std::uint8_t>* out,
              std::string* error) {
  for (const auto& g : kGenerators)
    if (name == g.name) return g.run(source, out, error);
  *error = "unknown generator '" + name + "'";
  return false;
}

namespace {
const struct {
  const char* name;
  bool (*run)(const std::string&, std::vector<std::vector<std::uint8_t>>*, std::string*);
} kSeriesGenerators[] = {{"film", FilmFrames}, {"items", ItemAnimations}};
}  // namespace

bool HasSeriesGenerator(const std::string& name) {
  for (const auto& g : kSeriesGenerators)
    if (name == g.name) return true;
  return false;
}

bool GenerateSeries(const std::string& name, const std::string& source,
                    std::vector<std::vector<std::uint8_t>>* out, std::string* error) {
  for (const auto& g : kSeriesGenerators)
    if (name == g.name) return g.run(source, out, error);
  *error = "unknown generator '" + name + "'";
  return false;
}

namespace {
// Created on first call and shared by the three functions below; the list lasts for the whole
// process.
std::vector<std::string>& noted() {
  static std::vector<std::string> files;
  return files;
}
}  // namespace

void NoteInput(const std::string& path) {
  // The linear search keeps each path once, in the order it was first noted.
  if (std::find(noted().begin(), noted().end(), path) == noted().end()) noted().push_back(path);
}

const std::vector<std::string>& NotedInputs() {
  return noted();
}

void ForgetNotedInputs() {
  noted().clear();
}

}  // namespace content
