// The settings file "qb1.ini" is the user's to edit: any bytes must give a resource folder that
// ends with its separator, fits its room and is joined to file names as a folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "res/get_source.h"
#include "res/istream.h"
#include "res/profile.h"
#include "res/res_path.h"
#include "support/headless_start.h"

namespace {

// The settings file is read from the current directory: a folder of its own while an input runs,
// and back afterwards, where libFuzzer keeps its corpus by relative paths.
class InScratchFolder {
 public:
  InScratchFolder() : previous_(std::filesystem::current_path()) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qb-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  ~InScratchFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  const InScratchFolder scratch;
  plat::headless::ClearMessageBoxes();
  std::FILE* file = std::fopen("qb1.ini", "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  getResourcePath();
  if (gResPath.empty() || gResPath.back() != '/' || gResPath.size() > kMaxResPathLength + 1 ||
      gResPath.find('\\') != std::string::npos)
    __builtin_trap();
  // Other sections and keys read the same way; a value never holds a line break.
  for (const char* section : {"Quillby 1 - CD", "", "x"})
    for (const char* key : {"CDDrive", "", "Other"})
      if (OMReadProfileString("qb1.ini", section, key, "-").find('\n') != std::string::npos)
        __builtin_trap();
  // The folder is looked in as a folder: nothing there, so the lookup reports and gives nothing.
  if (OMIStream* stream = getSource(1, "ASEQ", "nothing-here.rsc", 0)) {
    delete stream;
    __builtin_trap();
  }
  return 0;
}
