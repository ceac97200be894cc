#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "trinket/sequencer_sounds.h"

class Background;
class myOMAnimation;
class PComponent;
class OMIStream;
class OMWaveSound;

enum SeqEventTypes {
  kSeqLoadAO = 0,
  kSeqSetZ = 1,
  kSeqSetPosition = 2,
  kSeqLoadShowAO = 3,
  kSeqShowAO = 4,
  kSeqLoadStampAO = 5,
  kSeqStampAO = 6,
  kSeqStartAO = 7,
  kSeqWaitAO = 8,
  kSeqNoWaitAO = 9,
  kSeqNextFrame = 10,
  kSeqResetAO = 11,
  kSeqRemoveAO = 12,
  kSeqUnloadAO = 13,
  kSeqStartOnceAO = 14,
  kSeqSoundOffAO = 15,
  kSeqSoundOnAO = 16,
  kSeqLoadFrameSound = 17,
  kSeqSetRepeat = 18,
  kSeqSetAnimSequence = 19,
  kSeqLoadSound = 20,
  kSeqPlaySound = 21,
  kSeqPlaySoundWait = 22,
  kSeqPlayRandomSound = 23,
  kSeqPlaySoundForever = 24,
  kSeqStreamSound = 25,
  kSeqStopStream = 26,
  kSeqWaitSound = 27,
  kSeqStopSound = 28,
  kSeqUnloadSound = 29,
  kSeqDelay = 30,
  kSeqScreenOff = 31,
  kSeqScreenOn = 32,
  kSeqSetFrameSound = 33,
  kSeqAnimPath = 34,
  kSeqSoundPath = 35,
  kSeqEnd = 36,
};

// One command: a code and five arguments; lists end with kSeqEnd. An a1 of -2 stands for the
// sound picked last by kSeqPlayRandomSound.
struct SequencerEvents {
  int code = kSeqEnd;
  int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;
};

// Plays a screen: loads its animations and sounds into a table and plays command lists, one
// command per idle turn.
class Sequencer : public SequencerSounds {
 public:
  static constexpr int kRunning = 1, kWaiting = 3, kPausing = 4, kDone = 5;
  static constexpr int kMaxItems = 100;
  static constexpr int kRandomSound = -2;
  // While the value it points at is 1, sounds do not start and sound waits do not wait (the
  // player's quiet setting); null: never quiet.
  static const int* quietSwitch;

  Sequencer(const char* animFile, const char* soundFile, const char* scrnInfoFile);
  ~Sequencer() override;
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  void setPaths(const char* animFile, const char* soundFile, const char* scrnInfoFile);
  void setSequence(const SequencerEvents* list);
  // Ends the list if it is the one playing: whoever holds it is about to free it.
  void endSequence(const SequencerEvents* list);
  void setSequence(const char* animFile, const char* soundFile, const SequencerEvents* list);
  void doCommand(SeqEventTypes code, int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0);
  void doCommand(const char* animFile, const char* soundFile, SeqEventTypes code, int a1 = 0,
                 int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0);
  void service();
  // When service() next has work, as a task's due time (OMTask::nextDue): now while running, the
  // end of a delay, never while waiting for an animation or a sound (their tasks wake the loop).
  long nextDue() const;
  void waitTillDone();
  void seqWait();
  void startRecording();
  void endRecording();

  void playSound(int id) override;
  void streamSound(int id) override;
  void stopSound(int id) override;
  void unloadSound(int id) override;
  void stopStreamSnd();
  void streamSndFinished();

  myOMAnimation* getAO(int id) const;
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void unloadByTag(int tag);
  void removeByTag(int tag);
  void mouseDownSet(const int id, const int value);
  void mouseDownSetLink(const int id, const class OMLink* link);
  // Reads screen info id from the screen-info file and carries it out through doCommand: its
  // animations loaded at their places (started, or shown, or left hidden), its frame sounds, and,
  // when background is given, the screen's Background.
  void loadScrnInfo(const int id, PComponent* component, const char* animFile,
                    const char* soundFile, Background** background, int start, int show,
                    unsigned int instance, const char* type = nullptr);
  void loadScrnInfo(const int id, const char* animFile, const char* soundFile, int start, int show,
                    unsigned int instance);
  // The same screen info as a command list in out, which has room for capacity commands (one
  // command per animation and accepted sound line while they fit, then the end), with its
  // background and palette numbers.
  void loadSequence(const int id, SequencerEvents* out, int capacity, int* background, int* palette,
                    const char* type = nullptr);
  // Writes "TEXT" resource id of file unchanged to "t<id>.txt"; false when either fails.
  bool exportTextRsc(const int id, const char* file) const;

  int state() const { return state_; }
  int itemCount() const { return count_; }
  const char* animFile() const { return animFile_.empty() ? nullptr : animFile_.c_str(); }
  const char* soundFile() const { return soundFile_.empty() ? nullptr : soundFile_.c_str(); }
  const char* scrnInfoFile() const {
    return scrnInfoFile_.empty() ? nullptr : scrnInfoFile_.c_str();
  }
  // The resource number of row i and whether it holds an animation (for tests and tools).
  int itemResource(int i) const { return items_[i].resource; }
  bool itemIsAnimation(int i) const { return items_[i].animation != nullptr; }
  OMWaveSound* findSound(int id, int instance) const;

 private:
  struct Item {
    int resource = 0;
    int instance = 0;
    myOMAnimation* animation = nullptr;
    OMWaveSound* sound = nullptr;
    OMIStream* source = nullptr;
    int tag = 0;
  };

  bool quiet() const { return quietSwitch && *quietSwitch == 1; }
  int findRow(int id, int instance, bool animation) const;
  void execute();
  void loadAO(int id, int x, int y, int instance, int depth);
  void loadSound(int id, int instance);
  void unloadRow(int row);
  void startSoundCurrent(long count);
  void waitCurrentSound();
  void recordPath(int code, const std::string& name, std::string& last);
  void setAnimPath(const char* file);
  void setSoundPath(const char* file);

  SequencerEvents command_;
  int state_ = kDone;
  int index_ = 0;
  int count_ = 0;
  int lastRandomSound_ = 0;
  unsigned long deadline_ = 0;
  int mouseDownValue_ = 0;
  std::array<Item, kMaxItems> items_{};
  // Says a resource is unusable once per library and number, however often the lists ask for it.
  void reportUnusable(const char* what, const char* file, int id, const char* why);
  std::set<std::pair<std::string, int>> reported_;
  // What the lookup could not find: asked again by later commands, it is not looked up (and
  // reported) again.
  bool knownAbsent(const char* what, const char* file, int id) const;
  void noteAbsent(const char* what, const char* file, int id);
  std::set<std::pair<std::string, int>> absent_;
  std::string animFile_, soundFile_, scrnInfoFile_;
  myOMAnimation* currentAO_ = nullptr;
  OMWaveSound* currentSound_ = nullptr;
  const SequencerEvents* list_ = nullptr;
  SequencerEvents oneCommand_[2];
  int tag_ = 0;
  std::vector<SequencerEvents> recorded_;
  std::vector<std::string> recordedPaths_;  // the file names path-change commands refer to
  std::vector<SequencerEvents> recordedArray_;
  int recording_ = 0;
  std::string lastRecordedAnimFile_, lastRecordedSoundFile_;
};

// One constant command list played with other numbers: copy it, then replace every a1 of one value.
void createTmpSeq(const SequencerEvents* list);
void translateTmpSeq(int from, int to);
const SequencerEvents* tmpSeq();
