// rsc: builds and inspects the game's resource libraries. Lookups go through the game's own code.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/manifest.h"
#include "content/picture_generators.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "res/istream_dll16.h"
#include "res/ne_library.h"
#include "rsc/font_sheet.h"
#include "rsc/rsc_writer.h"
#include "rsc/show_font.h"
#include "rsc/show_picture.h"
#include "sound/wave_sound.h"

namespace {

// Prints to stderr; the 2 it returns becomes the exit status for any unusable command line.
int usage() {
  std::cerr << "usage: rsc build OUT.rsc MANIFEST [DEPFILE]\n"
               "       rsc list FILE\n"
               "       rsc spoken MANIFEST\n"
               "       rsc extract FILE TYPE ID [OUT]\n"
               "       rsc show FILE TYPE ID\n"
               "       rsc palette PALETTE.gpl LIST\n"
               "       rsc pictures FILE ID OUTDIR [PALFILE PALID]\n"
               "       rsc font-sheet FILE ID OUT.png\n"
               "       rsc info FILE TYPE ID\n"
               "       rsc ids FILE TYPE\n"
               "       rsc play FILE ID [--streamed] [--headless]\n"
               "TYPE is a tag such as TEXT, or #N for the numeric type N.\n";
  return 2;
}

// A type argument as the game's lookup takes it: a tag, or a number.
struct TypeArg {
  std::string name;  // empty for a numeric type
  short number = 0;
  // Null for a numeric type, matching the name-or-number form of the game's lookups.
  const char* namePtr() const { return name.empty() ? nullptr : name.c_str(); }
};

// Reads the type as rsc::ParseType does, so a tag such as "TEXT" and "#N" mean what they mean to
// build; the number is narrowed to short.
bool parseType(const std::string& text, TypeArg* type) {
  rsc::Resource parsed;
  if (!rsc::ParseType(text, &parsed)) return false;
  type->name = parsed.typeName;
  type->number = static_cast<short>(parsed.typeNumber);
  return true;
}

// Only decimal ids from 1 to 32767 are accepted: "", "0", "-3", "12x" and "40000" all fail.
bool parseId(const std::string& text, short* id) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || value < 1 || value > 0x7FFF) return false;
  *id = static_cast<short>(value);
  return true;
}

// The bytes of one resource, read through a whole-mode stream as the game reads them.
bool readResource(const std::string& file, const TypeArg& type, short id,
                  std::vector<std::uint8_t>* out) {
  // The constructor is chosen by whether the type is named or numbered; -1 is passed here, while
  // play passes 0 for a streamed sound.
  OMIStreamDLL16 stream = type.name.empty()
                              ? OMIStreamDLL16(id, type.number, file.c_str(), -1, nullptr)
                              : OMIStreamDLL16(id, type.name.c_str(), file.c_str(), -1, nullptr);
  const long length = stream.getData();
  // A length of zero or less counts as not found, so an empty resource fails as well.
  if (length <= 0) return false;
  out->assign(stream.data(), stream.data() + length);
  return true;
}

// Loading, building and writing stop at the first failure, whose message is printed with the
// manifest path.
int build(const std::string& out, const std::string& manifestPath, const std::string& depfile) {
  content::Manifest manifest;
  rsc::Library library;
  std::string error;
  if (!content::LoadManifest(manifestPath, &manifest, &error) ||
      !content::BuildLibrary(manifest, &library, &error) || !rsc::WriteFile(library, out, &error)) {
    std::cerr << "rsc: " << manifestPath << ": " << error << "\n";
    return 1;
  }
  // Written only after the library is; each input goes on its own continued line, as Make reads
  // "out.rsc: \" followed by indented inputs.
  if (!depfile.empty()) {
    std::ofstream deps(depfile);
    deps << out << ":";
    for (const std::string& input : content::Inputs(manifest)) deps << " \\\n  " << input;
    deps << "\n";
  }
  std::cout << "rsc: " << out << ": " << library.resources.size() << " resources\n";
  // A guide's animations are meant to stay small: their size is shown with each build.
  for (const content::GuideLine& line : manifest.guides) {
    std::vector<content::GuideEntry> entries;
    // Failure here is not checked; the entry count is simply reported as found.
    content::GuideEntries(manifest.folder, line.guide, &entries, &error);
    // Reports each ASEQ whose id is the guide's animation or its left-facing one.
    for (const rsc::Resource& r : library.resources)
      if (r.typeName == "ASEQ" && (r.id == line.guide.anim || r.id == line.guide.left))
        std::cout << "rsc: " << out << ": guide ASEQ " << r.id << " says " << entries.size()
                  << " entries " << (r.id == line.guide.left ? "facing left " : "") << "in "
                  << r.data.size() << " bytes\n";
  }
  return 0;
}

// One line per spoken sound of a manifest: its number, where it is said from and what it says,
// separated by tabs.
int spoken(const std::string& manifestPath) {
  content::Manifest manifest;
  std::vector<content::Spoken> lines;
  std::string error;
  if (!content::LoadManifest(manifestPath, &manifest, &error) ||
      !content::SpokenLines(manifest, &lines, &error)) {
    std::cerr << "rsc: " << manifestPath << ": " << error << "\n";
    return 1;
  }
  for (const content::Spoken& line : lines)
    std::cout << line.id << "\t" << line.source << "\t" << line.said << "\n";
  return 0;
}

// A length-prefixed name: one length byte at `at`, then that many bytes; "?" when the offset or
// the length runs past the table.
std::string nameAt(const NELibrary& library, std::size_t at) {
  if (at >= library.table.size()) return "?";
  const std::size_t length = library.table[at];
  if (at + 1 + length > library.table.size()) return "?";
  return std::string(library.table.begin() + static_cast<long>(at) + 1,
                     library.table.begin() + static_cast<long>(at + 1 + length));
}

// One line per resource: type, id, stored size and file offset.
int list(const std::string& file) {
  NELibrary library;
  if (!library.open(file.c_str())) {
    std::cerr << "rsc: cannot open " << file << "\n";
    return 1;
  }
  if (!library.valid) {
    std::cerr << "rsc: " << file << ": not a resource library\n";
    return 1;
  }
  // The first type record starts at a different offset in name-table mode.
  std::size_t at = library.nameTableMode() ? 22 : 2;
  // Each type record is 8 bytes followed by `count` 12-byte resource records; a zero type word
  // ends the table, and a record that would run past the table stops the listing.
  while (at + 8 <= library.table.size() && library.tableWord(at) != 0) {
    const std::uint16_t typeId = library.tableWord(at);
    const std::uint16_t count = library.tableWord(at + 2);
    if (at + 8 + 12u * count > library.table.size()) break;
    // With the high bit set the low 15 bits are the number, shown as "#N"; otherwise the word is
    // an offset to a name in the table.
    std::string type =
        (typeId & 0x8000) ? "#" + std::to_string(typeId & 0x7FFF) : nameAt(library, typeId);
    // In name-table mode a numbered type may still have a name, which replaces the "#N".
    if ((typeId & 0x8000) && library.nameTableMode()) {
      const std::string name = library.nameTableTypeName(typeId);
      if (!name.empty()) type = name;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::size_t record = at + 8 + 12u * i;
      const std::uint16_t id = library.tableWord(record + 6);
      // Ids follow the same rule as types: a number with the high bit set, otherwise a name
      // offset.
      const std::string idText = (id & 0x8000) ? std::to_string(id & 0x7FFF) : nameAt(library, id);
      std::cout << type << " " << idText
                << " size=" << (static_cast<long>(library.tableWord(record + 2)) << library.shift())
                << " offset=" << (static_cast<long>(library.tableWord(record)) << library.shift())
                << "\n";
    }
    at += 8 + 12u * count;
  }
  return 0;
}

// Sixteen bytes per line: the offset, the bytes in hex, then the printable ones as text with '.'
// for the rest; a short last line is padded so its text column lines up.
void hexDump(const std::vector<std::uint8_t>& bytes) {
  for (std::size_t line = 0; line < bytes.size(); line += 16) {
    std::printf("%08zx ", line);
    std::string text;
    for (std::size_t i = line; i < line + 16; ++i) {
      if (i < bytes.size()) {
        std::printf(" %02x", bytes[i]);
        text.push_back(bytes[i] >= 32 && bytes[i] < 127 ? static_cast<char>(bytes[i]) : '.');
      } else {
        std::printf("   ");
      }
    }
    std::printf("  %s\n", text.c_str());
  }
}

const char* roleName(OMWaveRole role) {
  switch (role) {
    case OMWaveRole::kSpeech:
      return "speech";
    case OMWaveRole::kMusic:
      return "music";
    case OMWaveRole::kNone:
      break;
  }
  return "none";
}

// A sound as the game finds it: the rate, length, data offset and role its header parsing gives.
int showWave(const std::string& file, short id) {
  // The WAVE type is given by tag; an absent sound gives a size of zero or less.
  OMIStreamDLL16 stream(id, "WAVE", file.c_str(), -1, nullptr);
  if (stream.size() <= 0) {
    std::cerr << "rsc: " << file << ": no resource WAVE " << id << "\n";
    return 1;
  }
  const OMWaveSound sound(&stream, 1);
  std::cout << "rate=" << sound.getRate() << " length=" << sound.getLength()
            << " offset=" << sound.getDataOffset() << " role=" << roleName(sound.getRole()) << "\n";
  return 0;
}

// Plays a sound through the game's mixer until its finished notification.
int play(const std::string& file, short id, bool streamed, bool headless) {
  plat::Options options;
  options.headless = headless;
  std::string error;
  if (!plat::Start(options, &error)) {
    std::cerr << "rsc: " << error << "\n";
    return 1;
  }
  int status = 1;
  {
    // A fourth argument of 0 opens the sound for streaming; -1 reads it whole.
    OMIStreamDLL16 stream(id, "WAVE", file.c_str(), streamed ? 0 : -1, nullptr);
    OMWaveSound sound(&stream, 1);
    // Raised by the sound's finished link, through OMLinkToObj calling Flag::raise.
    struct Flag {
      bool raised = false;
      void raise() { raised = true; }
    } finished;
    const OMLinkToObj<Flag> link(&finished, &Flag::raise);
    sound.finishedSetLink(&link);
    const std::uint32_t start = plat::timeGetTime();
    // The sound's length plus five seconds bounds the wait, so a missing device cannot hang the
    // tool.
    const long limit = sound.getLengthMSec() + 5000;
    sound.play(1);
    // The difference is taken in unsigned 32 bits, so it stays right when the millisecond timer
    // wraps. Each pass drives the mixer, then waits 5 ms.
    while (!finished.raised && static_cast<long>(plat::timeGetTime() - start) < limit) {
      OMWaveSound::performTask();
      plat::waveOutWait(5);
    }
    if (finished.raised) {
      std::cout << "played " << sound.getLength() << " bytes at " << sound.getRate() << " Hz in "
                << plat::timeGetTime() - start << " ms\n";
      status = 0;
    } else {
      std::cerr << "rsc: the sound did not finish (no device?)\n";
    }
  }
  // The sound and its stream are destroyed at the end of the block above, before the platform
  // stops.
  plat::Stop();
  return status;
}

// Recomputes the game palette file from the art that a list names.
int palette(const std::string& paletteFile, const std::string& list) {
  std::string error;
  if (!content::RecomputePalette(paletteFile, list, &error)) {
    std::cerr << "rsc: " << error << "\n";
    return 1;
  }
  return 0;
}

// Every picture of an "ASEQ" resource as OUTDIR/<index>.png, coloured by the named "QBGB" palette,
// or else by the palette with the lowest number in the same file.
int pictures(const std::vector<std::string>& args) {
  // The arguments are: the command, FILE, ID, OUTDIR, then optionally PALFILE and PALID.
  TypeArg aseq, qbgb;
  short id = 0, paletteId = 0;
  parseType("ASEQ", &aseq);
  parseType("QBGB", &qbgb);
  const std::string paletteFile = args.size() == 6 ? args[4] : args[1];
  if (!parseId(args[2], &id) || (args.size() == 6 && !parseId(args[5], &paletteId))) return usage();
  // Without a palette id the lowest QBGB id in FILE is taken; when there is none it stays 0 and
  // the read below reports "no resource QBGB 0".
  if (args.size() == 4) {
    short* ids = nullptr;
    int count = 0;
    OMIStream::enumResIDs(paletteFile.c_str(), "QBGB", &ids, &count);
    for (int i = 0; i < count; ++i)
      if (paletteId == 0 || ids[i] < paletteId) paletteId = ids[i];
  }
  std::vector<std::uint8_t> pictureBytes, paletteBytes;
  if (!readResource(args[1], aseq, id, &pictureBytes)) {
    std::cerr << "rsc: " << args[1] << ": no resource ASEQ " << id << "\n";
    return 1;
  }
  if (!readResource(paletteFile, qbgb, paletteId, &paletteBytes)) {
    std::cerr << "rsc: " << paletteFile << ": no resource QBGB " << paletteId << "\n";
    return 1;
  }
  std::string error;
  if (!WritePicturePngs(pictureBytes, paletteBytes, args[3], &error)) {
    std::cerr << "rsc: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string& command = args[0];
  // Commands that take no TYPE argument are matched by name and argument count first.
  if (command == "build" && (args.size() == 3 || args.size() == 4))
    return build(args[1], args[2], args.size() == 4 ? args[3] : "");
  if (command == "list" && args.size() == 2) return list(args[1]);
  if (command == "spoken" && args.size() == 2) return spoken(args[1]);
  if (command == "palette" && args.size() == 3) return palette(args[1], args[2]);
  if (command == "pictures" && (args.size() == 4 || args.size() == 6)) return pictures(args);

  if (command == "font-sheet") {
    TypeArg fontType;
    short id = 0;
    std::vector<std::uint8_t> bytes;
    std::string why;
    // The type is fixed as NFNT; the command line gives only FILE, ID and OUT.png.
    if (args.size() != 4 || !parseType("NFNT", &fontType) || !parseId(args[2], &id)) return usage();
    if (!readResource(args[1], fontType, id, &bytes) || !WriteFontSheet(bytes, args[3], &why)) {
      // A missing resource leaves `why` empty, so only a failed sheet adds its reason.
      std::cerr << "rsc: " << args[1] << ": no font sheet of NFNT " << id
                << (why.empty() ? "" : ": " + why) << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "play" && args.size() >= 3 && args.size() <= 5) {
    short id = 0;
    bool streamed = false, headless = false;
    // The two flags may come in either order; anything else after ID is a usage error.
    for (std::size_t i = 3; i < args.size(); ++i) {
      if (args[i] == "--streamed")
        streamed = true;
      else if (args[i] == "--headless")
        headless = true;
      else
        return usage();
    }
    if (!parseId(args[2], &id)) return usage();
    return play(args[1], id, streamed, headless);
  }

  // The remaining commands all take FILE TYPE, and all but ids also take an ID.
  TypeArg type;
  if (args.size() < 3 || !parseType(args[2], &type)) return usage();
  const std::string& file = args[1];
  if (command == "ids" && args.size() == 3) {
    short* ids = nullptr;
    int count = 0;
    if (type.name.empty())
      OMIStream::enumResIDs(file.c_str(), type.number, &ids, &count);
    else
      OMIStream::enumResIDs(file.c_str(), type.name.c_str(), &ids, &count);
    // Ids print on one line, separated by spaces; a type with none prints an empty line.
    for (int i = 0; i < count; ++i) std::cout << (i ? " " : "") << ids[i];
    std::cout << "\n";
    return 0;
  }
  short id = 0;
  if (args.size() < 4 || !parseId(args[3], &id)) return usage();
  if (command == "info" && args.size() == 4) {
    const OMStreamInfo info =
        OMIStreamDLL16::getInfo(id, type.namePtr(), type.number, file.c_str());
    std::cout << "found=" << info.found << " size=" << info.size << " offset=" << info.offset
              << "\n";
    return 0;
  }
  // A sound is shown through the game's header parsing rather than as bytes.
  if (command == "show" && args.size() == 4 && type.name == "WAVE") return showWave(file, id);
  std::vector<std::uint8_t> bytes;
  // extract takes an optional OUT file; any other command or count falls through to usage.
  if ((command == "extract" && args.size() <= 5) || (command == "show" && args.size() == 4)) {
    if (!readResource(file, type, id, &bytes)) {
      std::cerr << "rsc: " << file << ": no resource " << args[2] << " " << id << "\n";
      return 1;
    }
  } else {
    return usage();
  }
  if (command == "show") {
    if (type.name == "TEXT") {
      // The stored size runs to the alignment; the padding is not part of the text.
      while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
      // Written raw, so the text reaches stdout byte for byte.
      std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
      if (!bytes.empty() && bytes.back() != '\n') std::cout << "\n";
    } else if (type.name == "NFNT") {
      ShowFont(bytes, std::cout);
    } else if (type.name == "ASEQ" || type.name == "QBGB") {
      std::string why;
      if (!(type.name == "ASEQ" ? ShowAnimation(bytes, std::cout, &why)
                                : ShowPalette(bytes, std::cout, &why))) {
        // Bytes that do not decode are still worth seeing.
        std::cerr << "rsc: " << file << ": " << args[2] << " " << id << ": " << why << "\n";
        // Printed after the reason on stderr, so the dump on stdout stays on its own.
        hexDump(bytes);
      }
    } else {
      hexDump(bytes);
    }
    return 0;
  }
  // With OUT the bytes go to that file, replacing it; without it they go raw to stdout.
  if (args.size() == 5) {
    std::ofstream out(args[4], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // Checked after writing, so a file that could not be opened and a failed write are both
    // caught.
    if (!out) {
      std::cerr << "rsc: cannot write " << args[4] << "\n";
      return 1;
    }
    return 0;
  }
  std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  return 0;
}
