#pragma once

#include <string>

// Folder prefix of the resource files that are not in the local "RSC/" folder; file names are
// appended with no separator. Set once at start-up by getResourcePath().
extern std::string gResPath;

void getResourcePath();
