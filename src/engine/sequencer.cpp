/*
 * Plays lists of commands that load, show, move and sound animations and sounds from resource
 * libraries, one command per service() call. Loaded items sit in a fixed table keyed by resource
 * id, instance and kind; each command first looks up its row, loads it if the command is a loading
 * one, and then acts on it. A list pauses on a delay, or waits on an animation's pause or end or
 * on a sound's finish, and links to seqWait resume it. While recording, commands are collected
 * instead, and endRecording preloads everything they name, library by library, before playing
 * them.
 */
#include "engine/sequencer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "app/diagnostics.h"
#include "app/link.h"
#include "app/sys.h"
#include "app/task.h"
#include "engine/game_time.h"
#include "engine/game_window.h"
#include "platform/constants.h"
#include "res/get_source.h"
#include "res/istream.h"
#include "sound/wave_sound.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

// One pointer shared by every sequencer, not one per instance.
const int* Sequencer::quietSwitch = nullptr;

namespace {

constexpr int kMaxTmpCommands = 100;
// One slot more than the command limit, so createTmpSeq always has room for the terminating empty
// entry.
SequencerEvents tmpCommands[kMaxTmpCommands + 1];

// The one streamed sound of the program and its source.
struct StreamedSound {
  OMWaveSound* sound = nullptr;
  OMIStream* source = nullptr;
  // The sequencer that started the stream; only that one's destructor ends it.
  Sequencer* owner = nullptr;
};
// Shared by every sequencer: starting a stream in one ends a stream that another one started.
StreamedSound streamed;

void deleteStreamed() {
  if (!streamed.sound) return;
  // The global is emptied and the finish link cleared before stop(), so a finish notification
  // raised while stopping finds nothing to free a second time.
  OMWaveSound* sound = streamed.sound;
  OMIStream* source = streamed.source;
  streamed = {};
  sound->finishedSetLink(nullptr);
  sound->stop();
  delete sound;
  delete source;
}

// The commands that load their animation when the table has no row for it yet.
bool loadsAnimation(int code) {
  return code == kSeqLoadAO || code == kSeqLoadShowAO || code == kSeqLoadStampAO ||
         code == kSeqStartAO || code == kSeqStartOnceAO;
}

// The copy of an animation that a command names: a load names it in a4, every other command in a2.
int animationInstance(const SequencerEvents& c) {
  // For example, a kSeqLoadAO with a4 = 2 and a kSeqShowAO with a2 = 2 both name instance 2.
  return c.code == kSeqLoadAO || c.code == kSeqLoadShowAO || c.code == kSeqLoadStampAO ? c.a4
                                                                                       : c.a2;
}

// The commands whose sound endRecording preloads; kSeqLoadFrameSound names its sound in a3, the
// others in a1.
bool loadsSound(int code) {
  return code == kSeqLoadFrameSound || code == kSeqLoadSound || code == kSeqPlaySound ||
         code == kSeqPlaySoundWait || code == kSeqPlaySoundForever;
}

// Freezes a playing animation on the frame it shows.
void holdFrame(myOMAnimation* ao) {
  if (ao->playState() == OMAnimation::kPlaying) ao->setFrame(ao->getFrame());
}

}  // namespace

Sequencer::Sequencer(const char* animFile, const char* soundFile, const char* scrnInfoFile) {
  if (animFile) animFile_ = animFile;
  if (soundFile) soundFile_ = soundFile;
  if (scrnInfoFile) scrnInfoFile_ = scrnInfoFile;
}

Sequencer::~Sequencer() {
  OMWaveSound::pauseSoundManager();
  for (int i = 0; i < count_; ++i) {
    delete items_[i].animation;
    if (items_[i].sound) items_[i].sound->stop();
    delete items_[i].sound;
    delete items_[i].source;
    items_[i] = Item{};
  }
  count_ = 0;
  // The streamed sound is ended only if this sequencer started it; a stream from another sequencer
  // keeps playing.
  if (streamed.owner == this) deleteStreamed();
}

void Sequencer::setAnimPath(const char* file) {
  if (!file) return;
  // While recording, a change of library becomes a command in the recording, so endRecording knows
  // which library each later load comes from.
  if (recording_)
    recordPath(kSeqAnimPath, file, lastRecordedAnimFile_);
  else
    animFile_ = file;
}

void Sequencer::setSoundPath(const char* file) {
  if (!file) return;
  if (recording_)
    recordPath(kSeqSoundPath, file, lastRecordedSoundFile_);
  else
    soundFile_ = file;
}

void Sequencer::recordPath(int code, const std::string& name, std::string& last) {
  // A path command is added only when the library changes. The name goes to recordedPaths_ and a1
  // holds its index: the third distinct name gets a1 = 2.
  if (name == last) return;
  last = name;
  recordedPaths_.push_back(name);
  SequencerEvents path;
  path.code = code;
  path.a1 = static_cast<int>(recordedPaths_.size()) - 1;
  recorded_.push_back(path);
}

void Sequencer::setPaths(const char* animFile, const char* soundFile, const char* scrnInfoFile) {
  setAnimPath(animFile);
  setSoundPath(soundFile);
  if (scrnInfoFile) scrnInfoFile_ = scrnInfoFile;
}

void Sequencer::setSequence(const SequencerEvents* list) {
  if (!list) return;
  if (recording_) {
    // Each command up to and including kSeqEnd goes through doCommand, which appends it to the
    // recording.
    for (const SequencerEvents* e = list;; ++e) {
      doCommand(static_cast<SeqEventTypes>(e->code), e->a1, e->a2, e->a3, e->a4, e->a5);
      if (e->code == kSeqEnd) break;
    }
    state_ = kDone;
    return;
  }
  // The list is not copied: the caller's array must stay alive until it has played.
  list_ = list;
  index_ = 0;
  state_ = kRunning;
}

void Sequencer::endSequence(const SequencerEvents* list) {
  // Only the list now playing is cut short; ending any other list does nothing.
  if (!list || list_ != list) return;
  list_ = nullptr;
  state_ = kDone;
}

void Sequencer::setSequence(const char* animFile, const char* soundFile,
                            const SequencerEvents* list) {
  setAnimPath(animFile);
  setSoundPath(soundFile);
  setSequence(list);
}

void Sequencer::doCommand(SeqEventTypes code, int a1, int a2, int a3, int a4, int a5) {
  state_ = kDone;
  const SequencerEvents command{code, a1, a2, a3, a4, a5};
  if (recording_) {
    recorded_.push_back(command);
    return;
  }
  // The single command runs as a two-entry list ending in an empty entry, so service() handles it
  // like any other list.
  oneCommand_[0] = command;
  oneCommand_[1] = SequencerEvents{};
  list_ = oneCommand_;
  index_ = 0;
  state_ = kRunning;
  service();
  // If the command neither paused nor started a wait, the list is marked done, so its terminating
  // entry never runs.
  if (state_ == kRunning) state_ = kDone;
}

void Sequencer::doCommand(const char* animFile, const char* soundFile, SeqEventTypes code, int a1,
                          int a2, int a3, int a4, int a5) {
  setAnimPath(animFile);
  setSoundPath(soundFile);
  doCommand(code, a1, a2, a3, a4, a5);
}

void Sequencer::waitTillDone() {
  if (recording_) return;
  // A list that waits for something would never end here; those belong to service().
  for (int guard = 0; state_ != kDone && guard < 100000; ++guard) {
    if (state_ == kWaiting) break;
    service();
  }
}

void Sequencer::seqWait() {
  // Links set by earlier waits stay in place: a later pause must not cut a delay short.
  if (state_ == kWaiting) state_ = kRunning;
}

void Sequencer::service() {
  // A finished delay resumes the list in the same call, so the next command runs without waiting
  // for another tick.
  if (state_ == kPausing && checkDelay(deadline_)) state_ = kRunning;
  if (state_ != kRunning || !list_) return;
  command_ = list_[index_];
  execute();
  // index_ advances even when the command has just started a wait, so the list resumes at the
  // command after it.
  ++index_;
}

// 0 asks for service at once while a list runs; a pause is due at its deadline; a waiting or
// finished sequencer needs no ticks, because seqWait ends a wait.
long Sequencer::nextDue() const {
  switch (state_) {
    case kRunning:
      return list_ ? 0 : OMTask::kDueNever;
    case kPausing:
      return static_cast<long>(deadline_);
    case kWaiting:
    case kDone:
      return OMTask::kDueNever;
    default:
      return OMTask::kDueEveryTick;
  }
}

// An animation and a sound with the same id and instance keep separate rows because the kind is
// part of the match; -1 means there is no row.
int Sequencer::findRow(int id, int instance, bool animation) const {
  for (int i = 0; i < count_; ++i) {
    const Item& item = items_[i];
    if (item.resource == id && item.instance == instance &&
        (animation ? item.animation != nullptr : item.sound != nullptr))
      return i;
  }
  return -1;
}

void Sequencer::execute() {
  SequencerEvents& c = command_;
  // kRandomSound in a1 replays the sound that was picked at random last time.
  if (c.a1 == kRandomSound) c.a1 = lastRandomSound_;
  if (c.code == kSeqPlayRandomSound) {
    // With a1 = 40 and a2 = 3, this plays 40, 41 or 42 and then runs as kSeqPlaySound; an a2 of 0
    // or less plays a1 itself.
    c.a1 += c.a2 > 0 ? std::rand() % c.a2 : 0;
    lastRandomSound_ = c.a1;
    c.code = kSeqPlaySound;
  }
  currentAO_ = nullptr;
  currentSound_ = nullptr;
  // The frame-sound command names its animation like the animation commands do.
  if ((c.code >= 0 && c.code <= 19) || c.code == kSeqSetFrameSound) {
    const int row = findRow(c.a1, animationInstance(c), true);
    if (row >= 0) currentAO_ = items_[row].animation;
  } else if (c.code >= 20 && c.code <= 29) {
    const int row = findRow(c.a1, c.a2, false);
    if (row >= 0) currentSound_ = items_[row].sound;
  }
  // A loading command whose row already exists reuses that copy instead of loading a second one.
  if (loadsAnimation(c.code) && !currentAO_) {
    // Loading takes its place, instance and depth from a2 to a5 for every loading command.
    loadAO(c.a1, c.a2, c.a3, c.a4, c.a5);
    // The row is looked up again because loading can fail (missing, damaged, or a full table);
    // currentAO_ then stays null and the switch below does nothing.
    const int row = findRow(c.a1, c.a4, true);
    if (row >= 0) currentAO_ = items_[row].animation;
  }
  // kSeqLoadFrameSound is left out here: its sound is named by a3 and a4 and is loaded in its own
  // case.
  if ((c.code == kSeqLoadSound || c.code == kSeqPlaySound || c.code == kSeqPlaySoundWait ||
       c.code == kSeqPlaySoundForever) &&
      !currentSound_) {
    loadSound(c.a1, c.a2);
    const int row = findRow(c.a1, c.a2, false);
    if (row >= 0) currentSound_ = items_[row].sound;
  }
  myOMAnimation* ao = currentAO_;
  switch (c.code) {
    case kSeqLoadAO:
    case kSeqLoadSound:
      break;
    case kSeqSetZ:
      if (ao) ao->trSetZ(c.a3);
      break;
    case kSeqSetPosition:
      if (ao) ao->setMyInitState(c.a3, c.a4);
      break;
    case kSeqLoadShowAO:
    case kSeqShowAO:
      if (ao) {
        ao->trShow();
        // A stopped animation is activated so that it draws, and holdFrame then freezes it on its
        // frame.
        if (ao->playState() == OMAnimation::kStopped) ao->activate();
        holdFrame(ao);
      }
      break;
    case kSeqLoadStampAO:
    case kSeqStampAO:
      if (ao) ao->trStamp();
      break;
    case kSeqStartOnceAO:
      // setStopAtRepeat(1) ends the animation after one pass, then it starts like kSeqStartAO.
      if (ao) ao->setStopAtRepeat(1);
      [[fallthrough]];
    case kSeqStartAO:
      if (ao) {
        ao->trShow();
        ao->activate();
      }
      break;
    case kSeqWaitAO:
      // An animation that has ended (or holds nothing that pauses) would keep the list waiting
      // for ever.
      if (ao && ao->canStillPause()) {
        const OMLinkToObj<Sequencer> finished(this, &Sequencer::seqWait);
        ao->pauseSetLink(&finished);
        ao->endSetLink(&finished);
        // Both the pause and the end call seqWait, so whichever comes first resumes the list.
        state_ = kWaiting;
      }
      break;
    case kSeqNoWaitAO:
      if (ao) {
        // With both links cleared, a later pause or end no longer resumes the list.
        ao->pauseSetLink(nullptr);
        ao->endSetLink(nullptr);
      }
      break;
    case kSeqNextFrame:
      if (ao) ao->setFrame(ao->getFrame() + 1);
      break;
    case kSeqResetAO:
      if (ao) ao->reset();
      break;
    case kSeqRemoveAO:
      if (ao) {
        ao->trHide();
        holdFrame(ao);
      }
      break;
    case kSeqUnloadAO:
      if (ao) {
        ao->reset();
        ao->trHide();
        // The row is found again by a1 and instance a2 and freed, after the animation has been
        // reset and hidden.
        unloadRow(findRow(c.a1, c.a2, true));
      }
      break;
    case kSeqSoundOffAO:
      if (ao) ao->setSoundOff();
      break;
    case kSeqSoundOnAO:
      if (ao) ao->setSoundOn();
      break;
    case kSeqLoadFrameSound:
      if (ao) {
        // The frame's sound is loaded only when no row for a3 and a4 exists.
        if (findRow(c.a3, c.a4, false) < 0) loadSound(c.a3, c.a4);
        ao->setSound(c.a3, c.a5, this, myOMAnimation::kSoundWhole);
      }
      break;
    case kSeqSetRepeat:
      if (ao) ao->setRepeat(c.a3);
      break;
    case kSeqSetAnimSequence:
      if (ao) {
        ao->setSequence(c.a3);
        ao->setMyInitState(c.a4, c.a5);
        ao->reset();
        ao->trInvalidate();
      }
      break;
    case kSeqPlaySound:
      startSoundCurrent(1);
      break;
    case kSeqPlaySoundWait:
      startSoundCurrent(1);
      waitCurrentSound();
      break;
    case kSeqPlaySoundForever:
      startSoundCurrent(-1);
      break;
    case kSeqStreamSound:
      streamSound(c.a1);
      break;
    case kSeqStopStream:
      stopStreamSnd();
      break;
    case kSeqWaitSound:
      waitCurrentSound();
      break;
    case kSeqStopSound:
      if (currentSound_) currentSound_->stop();
      break;
    case kSeqUnloadSound:
      if (currentSound_) {
        currentSound_->stop();
        unloadRow(findRow(c.a1, c.a2, false));
      }
      break;
    case kSeqDelay:
      // A negative delay counts as 0.
      deadline_ = setDelay(static_cast<unsigned long>(std::max(0, c.a1)));
      state_ = kPausing;
      break;
    case kSeqScreenOff:
      if (theWindow) theWindow->displayEnabled = 0;
      break;
    case kSeqScreenOn:
      if (theWindow) {
        theWindow->displayEnabled = 1;
        // The blit lets the screen catch up at once with what changed while display was off.
        theWindow->blit();
      }
      break;
    case kSeqSetFrameSound:
      if (ao) ao->setSound(c.a3, c.a4, this, c.a5);
      break;
    case kSeqAnimPath:
    case kSeqSoundPath:
      break;
    case kSeqEnd:
      state_ = kDone;
      break;
    default: {
      // An unknown code is reported in a message box, and the list goes on with the next command.
      char text[64];
      std::snprintf(text, sizeof text, "No Sequence Command Handler For %d", c.code);
      OMSysUserMessage(text, plat::MB_TASKMODAL, nullptr);
      break;
    }
  }
}

void Sequencer::loadAO(int id, int x, int y, int instance, int depth) {
  if (!theWindow) return;
  if (count_ >= kMaxItems) {
    // A full table refuses more, instead of ending the program under the child's hands.
    OMSysUserMessage("Max items in sequencer reached!", plat::MB_TASKMODAL, nullptr);
    return;
  }
  // A resource found missing once is not looked for again in that library.
  if (knownAbsent("animation", animFile(), id)) return;
  OMIStream* source = getAnimSource(id, animFile());
  if (!source) return noteAbsent("animation", animFile(), id);
  auto* ao = new myOMAnimation(source, x, y, theWindow);
  if (!ao->decoded()) {
    // A damaged animation is not added to absent_, so later commands try it again; reportUnusable
    // keeps the warning to one.
    reportUnusable("animation", animFile(), id, "is damaged");
    delete ao;  // treated as missing
    return;
  }
  // New animations start frozen, hidden, at their depth and not clickable; show or start commands
  // bring them out, and mouseDownSet makes them clickable.
  ao->trFreeze();
  ao->trHide();
  ao->trSetZ(depth);
  ao->trSetTouchy(0);
  // The row takes the current tag_, which unloadByTag and removeByTag select on later.
  items_[count_++] = Item{id, instance, ao, nullptr, nullptr, tag_};
}

void Sequencer::loadSound(int id, int instance) {
  if (count_ >= kMaxItems) {
    OMSysUserMessage("Max items in sequencer reached!", plat::MB_TASKMODAL, nullptr);
    return;
  }
  if (knownAbsent("sound", soundFile(), id)) return;
  OMIStream* source = getSoundSource(id, soundFile());
  if (!source) return noteAbsent("sound", soundFile(), id);
  auto* sound = new OMWaveSound(source, 0);
  // A length of 0 or less means the sound could not be made, so both the sound and its source are
  // freed.
  if (sound->getLength() <= 0) {
    if (sound->unplayableFormat())
      reportUnusable("sound", soundFile(), id, "is in a format the game cannot play");
    else
      Warn("Sequencer::loadSound -- trouble creating sound");
    delete sound;
    delete source;
    return;
  }
  sound->cue();
  // The sound row owns its source stream, and unloadRow deletes both.
  items_[count_++] = Item{id, instance, nullptr, sound, source, tag_};
}

void Sequencer::reportUnusable(const char* what, const char* file, int id, const char* why) {
  const std::string library = file ? file : "";
  // The key joins kind and library and pairs them with the id, so each resource is warned about
  // once per sequencer.
  if (reported_.insert({std::string(what) + " " + library, id}).second)
    Warn("The %s %d in %s %s", what, id, library.c_str(), why);
}

bool Sequencer::knownAbsent(const char* what, const char* file, int id) const {
  return absent_.count({std::string(what) + " " + (file ? file : ""), id}) != 0;
}

void Sequencer::noteAbsent(const char* what, const char* file, int id) {
  absent_.insert({std::string(what) + " " + (file ? file : ""), id});
}

void Sequencer::unloadRow(int row) {
  if (row < 0 || row >= count_) return;
  // The item is copied out before the rows shift over it.
  Item item = items_[row];
  // Close the gap first: deleting an animation unloads its frame sounds from this table.
  for (int i = row; i + 1 < count_; ++i) items_[i] = items_[i + 1];
  // The freed last slot is cleared, so no pointer is left past count_.
  items_[--count_] = Item{};
  delete item.animation;
  delete item.sound;
  delete item.source;
}

void Sequencer::startSoundCurrent(long count) {
  // Nothing starts while quiet; kSeqPlaySoundForever passes -1 here, and the other play commands
  // pass 1.
  if (!currentSound_ || quiet()) return;
  currentSound_->setPlayCount(count);
  currentSound_->play(1);
}

void Sequencer::waitCurrentSound() {
  // A sound whose end was told already (while the list waited on an animation, say) tells nobody
  // again: waiting on it would hold the list for ever. One not yet begun is waited for.
  if (!currentSound_ || quiet() || currentSound_->finishTold()) return;
  const OMLinkToObj<Sequencer> finished(this, &Sequencer::seqWait);
  currentSound_->finishedSetLink(&finished);
  state_ = kWaiting;
}

OMWaveSound* Sequencer::findSound(int id, int instance) const {
  const int row = findRow(id, instance, false);
  return row >= 0 ? items_[row].sound : nullptr;
}

void Sequencer::playSound(int id) {
  // Works on instance 0 only, loading the sound first when it has no row.
  if (findRow(id, 0, false) < 0) loadSound(id, 0);
  OMWaveSound* sound = findSound(id, 0);
  if (!sound || quiet()) return;
  sound->setPlayCount(1);
  sound->play(1);
}

void Sequencer::stopSound(int id) {
  if (OMWaveSound* sound = findSound(id, 0)) sound->stop();
}

void Sequencer::unloadSound(int id) {
  const int row = findRow(id, 0, false);
  if (row < 0) return;
  items_[row].sound->stop();
  unloadRow(row);
}

void Sequencer::streamSound(int id) {
  // Any stream already playing, from any sequencer, ends first, even when quiet keeps the new one
  // from starting.
  deleteStreamed();
  if (quiet()) return;
  OMIStream* source = getStreamedSoundSource(id, soundFile());
  if (!source) return;
  auto* sound = new OMWaveSound(source, 0);
  if (sound->unplayableFormat()) {
    reportUnusable("sound", soundFile(), id, "is in a format the game cannot play");
    delete sound;
    delete source;
    return;
  }
  // The global is filled before play(), so a finish reported at once finds the sound to free.
  streamed = StreamedSound{sound, source, this};
  const OMLinkToObj<Sequencer> finished(this, &Sequencer::streamSndFinished);
  sound->finishedSetLink(&finished);
  sound->setPlayCount(1);
  sound->play(1);
}

void Sequencer::stopStreamSnd() {
  deleteStreamed();
}

void Sequencer::streamSndFinished() {
  // Called from the sound's own notification: the sound is deleted once that has returned.
  OMWaveSound* sound = streamed.sound;
  OMIStream* source = streamed.source;
  // The global is emptied first, so a later deleteStreamed finds nothing to stop.
  streamed = {};
  if (sound) {
    sound->finishedSetLink(nullptr);
    delete sound;
  }
  delete source;
}

myOMAnimation* Sequencer::getAO(int id) const {
  // Returns the first animation with that id, whatever its instance.
  for (int i = 0; i < count_; ++i)
    if (items_[i].resource == id && items_[i].animation) return items_[i].animation;
  return nullptr;
}

void Sequencer::unloadByTag(int tag) {
  // Walks from the end because unloadRow shifts later rows down.
  for (int i = count_ - 1; i >= 0; --i)
    if (items_[i].tag == tag) {
      if (items_[i].sound) items_[i].sound->stop();
      unloadRow(i);
    }
}

void Sequencer::removeByTag(int tag) {
  // Only hides and freezes; the rows stay loaded.
  for (int i = 0; i < count_; ++i)
    if (items_[i].tag == tag && items_[i].animation) {
      items_[i].animation->trHide();
      holdFrame(items_[i].animation);
    }
}

void Sequencer::mouseDownSet(const int id, const int value) {
  myOMAnimation* ao = getAO(id);
  if (!ao) {
    Warn("Sequencer::mouseDownSet -- can't find AO %d", id);
    return;
  }
  // Every animation set this way points at the one mouseDownValue_, which holds the value from the
  // latest call.
  mouseDownValue_ = value;
  ao->trSetValuePointer(&mouseDownValue_);
  ao->trSetTouchy(1);
}

void Sequencer::mouseDownSetLink(const int id, const OMLink* link) {
  myOMAnimation* ao = getAO(id);
  if (!ao) {
    Warn("Sequencer::mouseDownSetLink -- can't find AO %d", id);
    return;
  }
  ao->trSetTouchy(1);
  ao->mouseDownSetLink(link);
}

void Sequencer::startRecording() {
  recording_ = 1;
  recordedArray_.clear();
  lastRecordedAnimFile_.clear();
  lastRecordedSoundFile_.clear();
  // The current paths are recorded first, so loads recorded before any change of path still know
  // their library.
  if (!animFile_.empty()) recordPath(kSeqAnimPath, animFile_, lastRecordedAnimFile_);
  if (!soundFile_.empty()) recordPath(kSeqSoundPath, soundFile_, lastRecordedSoundFile_);
}

void Sequencer::endRecording() {
  recording_ = 0;
  // The paths are kept because the preloading below switches them library by library.
  const std::string keptAnim = animFile_, keptSound = soundFile_;
  // Loading commands grouped by file, each group in ascending resource order.
  struct FileLoads {
    std::string name;
    std::multimap<int, SequencerEvents> animations, sounds;
  };
  std::vector<FileLoads> files;
  auto fileFor = [&files](const std::string& name) -> FileLoads& {
    for (FileLoads& f : files)
      if (f.name == name) return f;
    files.push_back(FileLoads{name, {}, {}});
    return files.back();
  };
  int animFile = -1, soundFile = -1;
  // Each load is filed under the last path command before it; loads recorded before any path are
  // not preloaded.
  for (const SequencerEvents& e : recorded_) {
    if (e.code == kSeqAnimPath || e.code == kSeqSoundPath) {
      FileLoads& f = fileFor(recordedPaths_[static_cast<std::size_t>(e.a1)]);
      (e.code == kSeqAnimPath ? animFile : soundFile) = static_cast<int>(&f - files.data());
    } else if (loadsAnimation(e.code) && animFile >= 0) {
      files[static_cast<std::size_t>(animFile)].animations.emplace(e.a1, e);
    } else if (loadsSound(e.code) && soundFile >= 0) {
      // Frame sounds are keyed by their sound id in a3, and other sound commands by a1.
      files[static_cast<std::size_t>(soundFile)].sounds.emplace(
          e.code == kSeqLoadFrameSound ? e.a3 : e.a1, e);
    }
  }
  for (const FileLoads& f : files) {
    // One name serves as both paths because each library is loaded for its animations and its
    // sounds alike.
    animFile_ = soundFile_ = f.name;
    // The multimap loads each library's resources in ascending id order, keeping repeated ids.
    for (const auto& [id, e] : f.animations) {
      if (findRow(e.a1, animationInstance(e), true) < 0) loadAO(e.a1, e.a2, e.a3, e.a4, e.a5);
    }
    for (const auto& [id, e] : f.sounds) {
      const int instance = e.code == kSeqLoadFrameSound ? e.a4 : e.a2;
      if (findRow(id, instance, false) < 0) loadSound(id, instance);
    }
  }
  recordedArray_.clear();
  // Recorded kSeqEnd entries are dropped and one empty entry ends the list, so the whole recording
  // plays as a single list.
  for (const SequencerEvents& e : recorded_)
    if (e.code != kSeqEnd) recordedArray_.push_back(e);
  recordedArray_.push_back(SequencerEvents{});
  recorded_.clear();
  recordedPaths_.clear();
  animFile_ = keptAnim;
  soundFile_ = keptSound;
  // The list points into recordedArray_, which must not change while it plays; the next
  // startRecording clears it.
  list_ = recordedArray_.data();
  index_ = 0;
  state_ = kRunning;
}

bool Sequencer::exportTextRsc(const int id, const char* file) const {
  // Writes the resource to the current folder as t<id>.txt, t12.txt for id 12; false when the
  // resource is absent or writing fails.
  OMIStream* source = getSource(id, "TEXT", file, 0);
  if (!source) return false;
  char name[32];
  std::snprintf(name, sizeof name, "t%d.txt", id);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  // Each getData call gives the byte count of the next chunk, and 0 or less ends the copy.
  for (long n; out && (n = source->getData()) > 0;)
    out.write(reinterpret_cast<const char*>(source->data()), n);
  delete source;
  return static_cast<bool>(out);
}

void createTmpSeq(const SequencerEvents* list) {
  int i = 0;
  // Copies up to 100 commands and then an empty entry, so a longer list is cut and a null list
  // gives an empty one.
  for (; list && i < kMaxTmpCommands && list[i].code != kSeqEnd; ++i) tmpCommands[i] = list[i];
  tmpCommands[i] = SequencerEvents{};
}

void translateTmpSeq(int from, int to) {
  // translateTmpSeq(5, 9) turns every a1 of 5 into 9, stopping at the first empty entry.
  for (int i = 0; i < kMaxTmpCommands && tmpCommands[i].code != kSeqEnd; ++i)
    if (tmpCommands[i].a1 == from) tmpCommands[i].a1 = to;
}

// The buffer is shared: the next createTmpSeq overwrites what an earlier caller received.
const SequencerEvents* tmpSeq() {
  return tmpCommands;
}
