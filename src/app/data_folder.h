#pragma once

#include <string>

// Where this run keeps the players' progress ("qb1.dat" in the current folder).
struct ProgressStore {
  enum Kind {
    kFile,      // read and saved as usual
    kReadOnly,  // read, but the folder cannot be written: kept in memory from there on
    kMemory,    // there is no folder to read or save it: kept in memory only
  };
  Kind kind = kFile;
  std::string problem;  // what to tell the family once, when the kind is not kFile
};
extern ProgressStore gProgressStore;

// The user's data folder: $XDG_DATA_HOME/quillby when that is an absolute path, else
// $HOME/.local/share/quillby; empty when neither names a folder.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// Makes the folder with its parents, moves into it and sets gProgressStore by what it finds. An
// empty folder name means there is none.
void EnterDataFolder(const std::string& folder);
