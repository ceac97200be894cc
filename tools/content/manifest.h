#pragma once

// Library manifests: one line per resource, "TYPE ID [GENERATOR] FILE". TYPE is a tag or "#N", ID a
// number or a name; the generator is "raw" (the default: the file's bytes), "text", or for "WAVE"
// sounds "speech", "effect", "music" or "mix" (content/sound_generators.h), for "ASEQ" pictures
// "picture" or "png", or "film" and "items" (runs of resources from the item's number on) and for
// the "QBGB" palette "palette" (content/picture_generators.h). Lines "shift N" and "nametable" set
// the library's layout; a line whose first word starts with '#' but is not a numeric type is a
// comment.

#include <string>
#include <vector>

#include "rsc/rsc_writer.h"

namespace content {

struct Item {
  std::string type;
  std::string id;
  std::string generator;
  std::string file;  // relative to the manifest's folder
  int line = 0;
};

struct Manifest {
  std::string folder;
  int alignShift = 4;
  bool nameTable = false;
  std::vector<Item> items;
};

bool LoadManifest(const std::string& path, Manifest* manifest, std::string* error);
// Runs every item's generator.
bool BuildLibrary(const Manifest& manifest, rsc::Library* library, std::string* error);
// The files the manifest reads, for the build's dependencies (after BuildLibrary: with what the
// generators read besides, and the voice table of its spoken lines).
std::vector<std::string> Inputs(const Manifest& manifest);

}  // namespace content
