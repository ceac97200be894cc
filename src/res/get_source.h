#pragma once

// Finding a resource of the game's libraries: the local "RSC/" folder first, then the resource
// path, then a ".dll" of the same name there.

#include "res/istream.h"

// A new stream owned by the caller, or null after a warning. streamed 1 asks for 4096-byte chunks.
OMIStream* getSource(const int id, const char* type, const char* file, int streamed);

OMIStream* getAnimSource(const int id, const char* file);
OMIStream* getSoundSource(const int id, const char* file);
OMIStream* getStreamedSoundSource(const int id, const char* file);
OMIStream* gGetSource(short id, const char* type);
