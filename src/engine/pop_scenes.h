#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/sequencer.h"

class Pop;

// A short scene of the options pop-up on the pop-up's own sequencer. When its list is done (or a
// click or key has ended it) the pop-up becomes the sub-component again.
class PopSubComponent : public PComponent {
 public:
  ~PopSubComponent() override;
  void idle() override;
  long nextDue() const override;
  void event(const void*) override {}

 protected:
  PopSubComponent(Pop* pop, std::vector<SequencerEvents> list);
  Pop* pop_;

 private:
  std::vector<SequencerEvents> list_;  // the sequencer plays it in place
};

// Quillby blinks on the panel now and then.
class PopBlink : public PopSubComponent {
 public:
  explicit PopBlink(Pop* pop);
};

// Quillby tells the child what the pop-up is for, the first time it opens for them.
class PopQBMsg : public PopSubComponent {
 public:
  explicit PopQBMsg(Pop* pop);
  ~PopQBMsg() override;
};

// A pressed button goes down (and clicks or says its word) before its choice is carried out.
class PopButtonDown : public PopSubComponent {
 public:
  PopButtonDown(Pop* pop, int record);
  ~PopButtonDown() override;

 private:
  int animation_;
};

// The word for a choice just made: the category, the Sorter's speed, who picks the Sorter's words.
class PopCategorySound : public PopSubComponent {
 public:
  PopCategorySound(Pop* pop, int sound);
};

class PopSpeedSound : public PopSubComponent {
 public:
  PopSpeedSound(Pop* pop, int sound);
};

class PopIPickSound : public PopSubComponent {
 public:
  PopIPickSound(Pop* pop, int sound);
};
