#pragma once

#include <filesystem>
#include <string>

// An installed program lives in <prefix>/bin/ and finds its libraries in <prefix>/share/quillby/,
// so that it needs no settings file. Empty when the program does not run from such a tree (a run
// from the build folder, whose libraries are found through "RSC/" or the settings file).
std::string InstalledLibraryFolder();

// The same for a program at the given path; the folder ends with '/'.
std::string InstalledLibraryFolderOf(const std::filesystem::path& program);
