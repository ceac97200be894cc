#include "res/res_path.h"

#include <filesystem>
#include <system_error>

#include "res/profile.h"

std::string gResPath = "RSC/";

void getResourcePath() {
  std::error_code error;
  const std::string iniPath = std::filesystem::current_path(error).string() + "/qb1.ini";
  std::string value = OMReadProfileString(iniPath, "Quillby 1 - CD", "CDDrive", "");
  if (value.empty()) {
    gResPath = "RSC/";
    return;
  }
  // The file may be written with either separator; the game's paths use '/'.
  for (char& c : value)
    if (c == '\\') c = '/';
  gResPath = value;
}
