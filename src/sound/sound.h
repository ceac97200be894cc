#pragma once

// A sound with its four notifications. OMWaveSound is the only kind.

#include "app/owned_link.h"

class OMSound {
 public:
  OMSound() = default;
  virtual ~OMSound();
  OMSound(const OMSound&) = delete;
  OMSound& operator=(const OMSound&) = delete;

  virtual const char* isA() const = 0;
  virtual void play(int async) = 0;
  virtual void stop() = 0;
  virtual void cue() = 0;
  virtual void decue() = 0;
  virtual void setVolume(int volume) = 0;
  virtual int getVolume() const = 0;
  virtual long getLengthMSec() const = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Each notification runs its link when one is set.
  virtual void beginning();
  virtual void finished();
  virtual void paused();
  virtual void resumed();
  virtual void playSync() = 0;

  // -1 plays forever; other counts below 1 are ignored.
  void setPlayCount(long count);
  long getPlayCount() const { return playCount_; }
  long getPlaysDone() const { return playsDone_; }
  int isPaused() const { return paused_; }
  int isActive() const { return active_; }
  int isCued() const { return cued_; }
  // The end of the last play was told (and no play has begun since).
  bool finishTold() const { return finishTold_; }

  void beginningSetLink(const OMLink* link) { beginningLink_.set(link); }
  void finishedSetLink(const OMLink* link) { finishedLink_.set(link); }
  void pausedSetLink(const OMLink* link) { pausedLink_.set(link); }
  void resumedSetLink(const OMLink* link) { resumedLink_.set(link); }
  const OMLink* beginningGetLink() const { return beginningLink_; }
  const OMLink* finishedGetLink() const { return finishedLink_; }
  const OMLink* pausedGetLink() const { return pausedLink_; }
  const OMLink* resumedGetLink() const { return resumedLink_; }

  // Pauses and restarts the output of every sound at once (the game going to the background).
  static void pauseSoundManager();
  static void resumeSoundManager();
  static int soundManagerPaused;

 protected:
  int volume_ = 100;
  int cued_ = 0;
  int active_ = 0;  // reached the device: finished will be reported
  long playCount_ = 1;
  long playsDone_ = 0;
  int paused_ = 0;
  int resumePending_ = 0;
  bool finishTold_ = false;

 private:
  OMOwnedLink beginningLink_;
  OMOwnedLink finishedLink_;
  OMOwnedLink pausedLink_;
  OMOwnedLink resumedLink_;
};
