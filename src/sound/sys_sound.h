#pragma once

// The system's simple sound call, apart from the mixer: one sound at a time.

class OMResFile;

// 0 plays synchronously, anything else asynchronously.
using OMSndPlayMode = int;
constexpr OMSndPlayMode kOMSndSync = 0;
constexpr OMSndPlayMode kOMSndAsync = 1;

// Each returns true when the sound could not be played.
bool OMSysPlaySound(const char* file, OMSndPlayMode mode);
bool OMSysPlaySound(short id, OMSndPlayMode mode);  // from the program's own resources
bool OMSysPlaySound(short id, OMResFile* file, OMSndPlayMode mode);
int OMSysStopSound();
