/*
 * Plays one sound at a time through the platform's sndPlaySound, from a file or from a "WAVE"
 * resource kept in gSystemSound. Each play first stops the sound before it and frees that sound's
 * resource.
 */
#include "sound/sys_sound.h"

#include "platform/audio.h"
#include "res/res_file.h"

namespace {

// The resource the system sound plays from; it must live while an asynchronous sound plays.
OMRes* gSystemSound = nullptr;

plat::UINT flagsFor(OMSndPlayMode mode) {
  // SND_NODEFAULT keeps the platform from playing a default sound when the requested one cannot be
  // found.
  return (mode == kOMSndSync ? plat::SND_SYNC : plat::SND_ASYNC) | plat::SND_NODEFAULT;
}

}  // namespace

bool OMSysPlaySound(const char* file, OMSndPlayMode mode) {
  OMSysStopSound();
  if (!file) return true;
  // sndPlaySound gives true on success, so its result is inverted into this file's "could not
  // play" result.
  return !plat::sndPlaySound(file, flagsFor(mode));
}

bool OMSysPlaySound(short id, OMSndPlayMode mode) {
  return OMSysPlaySound(id, nullptr, mode);
}

bool OMSysPlaySound(short id, OMResFile* file, OMSndPlayMode mode) {
  OMSysStopSound();
  gSystemSound = new OMRes(id, "WAVE", file);
  bool played = false;
  void* data = nullptr;
  if (gSystemSound->error == kResNoError && gSystemSound->lock(&data) == kResNoError) {
    played = plat::sndPlaySound(static_cast<const std::uint8_t*>(data),
                                static_cast<std::size_t>(gSystemSound->size),
                                flagsFor(mode) | plat::SND_MEMORY);
    gSystemSound->unlock();
  }
  // A failed play frees the resource at once. A successful one keeps it until the next play or
  // stop, since an asynchronous play goes on reading it.
  if (!played) OMSysStopSound();
  return !played;
}

int OMSysStopSound() {
  // Playing null stops the current sound first, so the resource is deleted only after the platform
  // has stopped reading it.
  plat::sndPlaySound(nullptr, plat::SND_SYNC);
  delete gSystemSound;
  gSystemSound = nullptr;
  return 0;
}
