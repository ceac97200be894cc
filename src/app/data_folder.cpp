/*
 * Picks the per-user folder for progress, moves the process into it, and records in gProgressStore
 * how far saving can go. EnterDataFolder resets the store first, so only the last call's problem
 * stays.
 */
#include "app/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

ProgressStore gProgressStore;

namespace {

constexpr const char* kKeptInMemory = " The game goes on, and keeps progress only until it ends.";

void inMemory(ProgressStore::Kind kind, const std::string& problem) {
  gProgressStore.kind = kind;
  gProgressStore.problem = "Progress will not be saved: " + problem + kKeptInMemory;
}

}  // namespace

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  // Relative values are invalid by the XDG rules and ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quillby";
  // With XDG_DATA_HOME set to the relative "data" and HOME set to "/home/a", the result is
  // "/home/a/.local/share/quillby".
  if (home && home[0] == '/') return std::string(home) + "/.local/share/quillby";
  return "";
}

void EnterDataFolder(const std::string& folder) {
  gProgressStore = {};
  if (folder.empty()) {
    inMemory(ProgressStore::kMemory, "neither XDG_DATA_HOME nor HOME names a folder for it.");
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) std::filesystem::current_path(folder, error);
  if (error) {
    inMemory(ProgressStore::kMemory,
             "the folder " + folder + " cannot be made (" + error.message() + ").");
    return;
  }
  // Writability is tested on "." after the move, so a kReadOnly store still reads from the new
  // folder.
  if (access(".", W_OK) != 0)
    inMemory(ProgressStore::kReadOnly,
             "the folder " + folder + " cannot be written (" + std::strerror(errno) + ").");
}
