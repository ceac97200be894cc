/*
 * Short scenes that run on the pop-up's own sequencer while the pop-up waits: Quillby's blink, his
 * introduction, a button going down with its click, and a sound naming a chosen setting. The
 * pop-up installs each one as gSubComponent. Its idle deletes it and hands gSubComponent back to
 * the pop-up once the sequence is done or running has been cleared by a click or a key. The
 * sequencer is borrowed, so the destructors only end their own list and put back the pictures they
 * changed.
 */
#include "engine/pop_scenes.h"

#include <utility>

#include "app/task.h"
#include "engine/pop.h"
#include "engine/pop_buttons.h"

PopSubComponent::PopSubComponent(Pop* pop, std::vector<SequencerEvents> list)
    : pop_(pop), list_(std::move(list)) {
  sequencer = pop->sequencer;  // borrowed
  // The sequencer keeps a pointer into list_, so the end marker is added before that pointer is
  // taken and the list must not grow afterwards.
  list_.push_back({kSeqEnd});
  sequencer->setSequence(list_.data());
}

PopSubComponent::~PopSubComponent() {
  // Cut short by a click or a key, the scene takes its list from the pop-up's sequencer with it.
  sequencer->endSequence(list_.data());
}

void PopSubComponent::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  // pop_ is copied first because the object's members are gone after delete this.
  Pop* pop = pop_;
  delete this;
  gSubComponent = pop;
}

long PopSubComponent::nextDue() const {
  // Zero asks for an idle call at once, so a finished or stopped scene is removed without delay.
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

namespace {

int animationOf(int record) {
  return kPopButtons[record].animation;
}

}  // namespace

PopBlink::PopBlink(Pop* pop)
    : PopSubComponent(pop, {{kSeqStartOnceAO, animationOf(kPopQuillby)},
                            {kSeqWaitAO, animationOf(kPopQuillby)}}) {}

PopQBMsg::PopQBMsg(Pop* pop)
    : PopSubComponent(pop, {{kSeqRemoveAO, animationOf(kPopQuillby)},
                            {kSeqStartOnceAO, animationOf(kPopQuillbyTalking)},
                            {kSeqPlaySoundWait, kPopIntroSound},
                            {kSeqWaitAO, animationOf(kPopQuillbyTalking)}}) {}

PopQBMsg::~PopQBMsg() {
  // Cut short by a click, the talk stops with it.
  sequencer->doCommand(kSeqStopSound, kPopIntroSound);
  // The sound and the talking picture belong to this scene only; the still Quillby is shown again
  // in their place.
  sequencer->doCommand(kSeqUnloadSound, kPopIntroSound);
  sequencer->doCommand(kSeqRemoveAO, animationOf(kPopQuillbyTalking));
  sequencer->doCommand(kSeqShowAO, animationOf(kPopQuillby));
}

namespace {

std::vector<SequencerEvents> pressList(int record) {
  const PopButtonRecord& r = kPopButtons[record];
  std::vector<SequencerEvents> list{{kSeqStartOnceAO, r.animation}};
  // The click is not waited for; the scene ends when the button's animation ends.
  if (r.pressSound) list.push_back({kSeqPlaySound, r.pressSound});
  list.push_back({kSeqWaitAO, r.animation});
  return list;
}

}  // namespace

PopButtonDown::PopButtonDown(Pop* pop, int record)
    : PopSubComponent(pop, pressList(record)), animation_(animationOf(record)) {}

PopButtonDown::~PopButtonDown() {
  sequencer->doCommand(kSeqResetAO, animation_);  // back up
}

PopCategorySound::PopCategorySound(Pop* pop, int sound)
    : PopSubComponent(pop, {{kSeqPlaySoundWait, sound}}) {}
PopSpeedSound::PopSpeedSound(Pop* pop, int sound)
    : PopSubComponent(pop, {{kSeqPlaySoundWait, sound}}) {}
PopIPickSound::PopIPickSound(Pop* pop, int sound)
    : PopSubComponent(pop, {{kSeqPlaySoundWait, sound}}) {}
