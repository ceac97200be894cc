#pragma once

#include <cstddef>
#include <string>

// Folder prefix of the resource files that are not in the local "RSC/" folder; it always ends with
// '/' and file names are appended to it. Set once at start-up by getResourcePath().
extern std::string gResPath;

// The longest "CDDrive" value accepted from the settings file.
inline constexpr std::size_t kMaxResPathLength = 99;

void getResourcePath();
