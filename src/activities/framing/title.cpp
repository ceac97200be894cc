#include "activities/framing/title.h"

#include "engine/background.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/text.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "title.rsc";

// The friends dance twice to the music; the name drops in; the music rests while Quillby says it.
constexpr SequencerEvents kTitle[] = {{kSeqResetAO, 181},         {kSeqScreenOn},
                                      {kSeqSetRepeat, 182, 0, 2}, {kSeqWaitAO, 182},
                                      {kSeqStartAO, 182},         {kSeqStartOnceAO, 181},
                                      {kSeqDelay, 1000},          {kSeqSoundOffAO, 182},
                                      {kSeqSoundOffAO, 179},      {kSeqSoundOffAO, 180},
                                      {kSeqPlaySoundWait, 153},   {kSeqSoundOnAO, 182},
                                      {kSeqSoundOnAO, 179},       {kSeqSoundOnAO, 180},
                                      {kSeqDelay, 6000},          {kSeqEnd}};

constexpr int kCreditText = 50, kCreditFont = 3;

}  // namespace

Title::Title() {
  background = new Background(this, 150, 150, kFile);
  sequencer = new Sequencer(kFile, kFile, kFile);
  sequencer->startRecording();
  sequencer->loadScrnInfo(17000, kFile, kFile, 1, 1, 0);
  sequencer->doCommand(kSeqLoadSound, 153);
  sequencer->doCommand(kSeqLoadAO, 182, 0, 0);
  sequencer->endRecording();
  sequencer->waitTillDone();
  sequencer->setSequence(kTitle);
  // A black copy one pixel down and right, behind it, gives the yellow line a shadow; the text is
  // read once, so a missing font library is reported once.
  credit_ = new Text(kCreditText, "font.rsc", 15, 470, kCreditFont, OMColor(0xFFFF, 0xFFFF, 0));
  shadow_ = new Text(credit_->text().c_str(), 16, 471, kCreditFont, OMColor(0, 0, 0),
                     credit_->trGetZ() - 1);
}

Title::~Title() {
  delete credit_;
  delete shadow_;
  delete sequencer;
  delete background;
}

void Title::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  delete this;
  HandOverTo("Opening");
}

long Title::nextDue() const {
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void Title::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}
