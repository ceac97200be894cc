#pragma once

#include <cstdint>
#include <vector>

#include "app/list.h"
#include "app/owned_link.h"
#include "gfx/color.h"
#include "trinket/aseq.h"
#include "trinket/trinket.h"

class OMIStream;
class OMMemCanvas;
class OMRes;

// A trinket that plays one "ASEQ" resource: it steps through the current sequence at the
// resource's frame rate, moves with the steps' offsets and tells its owner when it pauses.
class OMAnimation : public OMTrinket {
 public:
  static constexpr int kStopped = 0, kPlaying = 1, kPaused = 2;

  // Takes the stream over and reads it whole.
  OMAnimation(OMIStream* stream, int x, int y, OMTrinketWindow* window);
  // Keeps the resource locked while the animation lives, and deletes it then.
  OMAnimation(OMRes* res, int x, int y, OMTrinketWindow* window);
  // Shares the source and the decoded data of other, which must outlive the copy.
  OMAnimation(const OMAnimation& other);
  ~OMAnimation() override;

  OMScriptableObject* copy() const override;
  void sobGetInfo(char* buffer) const override;
  void sobAssignProperties() override;

  void trUpdate() override;
  long trNextTick() const override { return playState_ == kPlaying ? nextTime_ : kNoTick; }
  void trDraw() override;
  bool covers(const OMPoint& point) const override;
  void trStamp() override;

  void activate();
  void unPause();
  void setSequence(int n);
  void setTempSequence(int n, const int* cels);
  void setFrame(int n);
  int getFrame() const;
  void setToSequencePos(int pos);
  void setDrawDirection(unsigned char direction) { drawDirection_ = direction; }
  int getCelWidth(int cel) const;
  int getCelHeight(int cel) const;
  long getAOSize();
  // Fills cels with the cels of steps 1..count of sequence seq (as many as it has).
  void getSequence(int seq, int count, int* cels) const;
  int searchForSoundId(short id, int pos) const;
  bool visiblePixel(int x, int y) const;

  int playState() const { return playState_; }
  int position() const { return position_; }
  int sequence() const { return sequence_; }
  int stepTime() const { return stepTime_; }
  long nextTime() const { return nextTime_; }
  const OMAOData& data() const { return data_; }
  const OMAOSequence& steps() const { return steps_; }
  int lastPosition() const { return lastPosition_; }
  // Whether the resource decoded; a damaged one holds no sequences and no pictures.
  bool decoded() const { return data_.start != nullptr; }
  // The cel on screen, or -1 when none.
  int shownCel() const { return currentPicture_ ? shown_.cel : -1; }

#define OM_ANIMATION_LINK(name)            \
  void name##SetLink(const OMLink* link) { \
    name##Link_.set(link);                 \
  }                                        \
  const OMLink* name##GetLink() const {    \
    return name##Link_;                    \
  }
  OM_ANIMATION_LINK(repeat)
  OM_ANIMATION_LINK(pause)
  OM_ANIMATION_LINK(soundCue)
#undef OM_ANIMATION_LINK

  // A splash draws the first picture of an "ASEQ" resource at (0, 0) of canvas.
  static void splash(OMMemCanvas* canvas, OMIStream* stream, unsigned char direction);
  static void splash(OMMemCanvas* canvas, OMRes* res, unsigned char direction);
  // Reads the 256 colours of a "QBGB" palette; 0 when the resource is too short. The stream is
  // deleted.
  static int loadPalette(OMIStream* stream, OMColor* colors);
  static int loadPalette(OMRes* res, OMColor* colors);

  // The window that animations created by scripts appear in (the game's one trinket window).
  static OMTrinketWindow* scriptWindow;
  static OMSR scriptRecord;

  // The time all animations of one kind share, read once per pass over the trinkets.
  struct Clock {
    OMList<OMAnimation> members;
    long now = 0;
    int toggle = 0;
  };

 protected:
  // The clock this animation follows; every animation joins the base clock when it is built.
  virtual Clock& clock() const;
  static Clock& baseClock();
  void init(int x, int y, std::uint8_t* bytes, long size);
  void setInitState(int x, int y);
  // The first picture step from position from on, or -1.
  int firstPictureStep(int from) const;
  void showStep(int index, int x, int y);
  void processFrame();
  void incSeqPos();
  void refreshClock();
  void finishTick();
  void pauseHere();
  void fireLink(const OMLink* link) const;

  int playState_ = kStopped;
  int position_ = 0;
  OMAOSequence steps_;
  int stepTime_ = 10;
  long nextTime_ = 0;
  OMAOPicture currentPicture_;
  OMAOStep shown_;
  int shownStep_ = 0;
  int initialPosition_ = 0;
  // The developers' messages about a broken sequence are shown once per animation, not per frame.
  bool toldOverrun_ = false;
  bool toldNoPicture_ = false;

 private:
  void scriptSetFrame(const void* text);
  void scriptGetFrame(const void* buffer);
  void computeLastPosition();

  int isCopy_ = 0;
  std::vector<std::uint8_t> tempSteps_;
  OMRes* res_ = nullptr;
  OMIStream* stream_ = nullptr;
  OMAOData data_;
  int sequence_ = 0;
  OMOwnedLink repeatLink_;
  OMOwnedLink pauseLink_;
  OMOwnedLink soundCueLink_;
  unsigned char drawDirection_ = 0;
  int lastPosition_ = 0;
  long size_ = 0;
};
