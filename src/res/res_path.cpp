#include "res/res_path.h"

#include <filesystem>
#include <system_error>

#include "app/diagnostics.h"
#include "res/install_folder.h"
#include "res/profile.h"

std::string gResPath = "RSC/";

void getResourcePath() {
  std::error_code error;
  const std::string iniPath = std::filesystem::current_path(error).string() + "/qb1.ini";
  std::string value = OMReadProfileString(iniPath, "Quillby 1 - CD", "CDDrive", "");
  // Without a folder of its own, an installed program uses the one installed with it.
  const std::string installed = InstalledLibraryFolder();
  gResPath = installed.empty() ? "RSC/" : installed;
  if (value.empty()) return;
  // A longer folder would not fit the resource path's room (nor every "Can't find" message after
  // it): say so once here and keep the default folder.
  if (value.size() > kMaxResPathLength) {
    Warn("The resource folder in qb1.ini is longer than %d characters; using %s instead",
         static_cast<int>(kMaxResPathLength), gResPath.c_str());
    return;
  }
  // The file may be written with either separator; the game's paths use '/'.
  for (char& c : value)
    if (c == '\\') c = '/';
  // File names are appended to the folder, so it must end with its separator.
  if (value.back() != '/') value += '/';
  gResPath = value;
}
