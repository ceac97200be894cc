#pragma once

// Library manifests: one line per resource, "TYPE ID [GENERATOR] FILE". TYPE is a tag or "#N", ID a
// number or a name; the generator is "raw" (the default: the file's bytes), "text", or for "WAVE"
// sounds "speech", "effect", "music" or "mix" (content/sound_generators.h), for "ASEQ" pictures
// "picture" or "png", or "film" and "items" (runs of resources from the item's number on) and for
// the "QBGB" palette "palette" (content/picture_generators.h). Lines "shift N" and "nametable" set
// the library's layout; a line whose first word starts with '#' but is not a numeric type is a
// comment. A line "guide ..." makes a table's sounds and the guide's animation of saying them
// (content/guide.h). No two resources of a library may share a type and a number.

#include <string>
#include <vector>

#include "content/guide.h"
#include "rsc/rsc_writer.h"

namespace content {

struct Item {
  std::string type;
  std::string id;
  std::string generator;
  std::string file;  // relative to the manifest's folder
  int line = 0;
};

struct GuideLine {
  Guide guide;
  int line = 0;
};

struct Manifest {
  std::string folder;
  int alignShift = 4;
  bool nameTable = false;
  std::vector<Item> items;
  std::vector<GuideLine> guides;
};

// A sound that says something: its number, where it is said from (a source file, or a guide's
// table and entry) and what it says (the words, or "phones: ..." for a sound given as phones).
struct Spoken {
  int id = 0;
  std::string source;
  std::string said;
};

// A resource number as manifests and the lists they name write it: up to six decimal digits.
bool ParseNumber(const std::string& text, int* value);
// The folder of a path, against which the files it names are found ("." for a bare name).
std::string FolderOf(const std::string& path);

bool LoadManifest(const std::string& path, Manifest* manifest, std::string* error);
// Runs every item's generator.
bool BuildLibrary(const Manifest& manifest, rsc::Library* library, std::string* error);
// The files the manifest reads, for the build's dependencies (after BuildLibrary: with what the
// generators read besides, and the voice table of its spoken lines).
std::vector<std::string> Inputs(const Manifest& manifest);
// Every spoken "WAVE" of the manifest: its "speech" items and its guides' entries.
bool SpokenLines(const Manifest& manifest, std::vector<Spoken>* spoken, std::string* error);

}  // namespace content
