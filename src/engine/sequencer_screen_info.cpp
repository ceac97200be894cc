// The sequencer's readers of screen-info text.

#include <vector>

#include "app/sys.h"
#include "engine/background.h"
#include "engine/game_window.h"
#include "engine/screen_info.h"
#include "engine/sequencer.h"
#include "platform/constants.h"
#include "res/get_source.h"
#include "res/istream.h"
#include "trinket/background.h"
#include "trinket/trinket_window.h"

namespace {

// The whole text of a screen-info resource, or nothing with the message when no file is named.
bool readScreenInfo(const char* file, int id, const char* type, std::vector<std::uint8_t>* text) {
  // A null file name gets a task-modal message box, but a resource that cannot be found only
  // returns false, with no message.
  if (!file) {
    OMSysUserMessage("SCRNINFO file is NULL!", plat::MB_TASKMODAL, nullptr);
    return false;
  }
  OMIStream* source = getSource(id, type ? type : "TEXT", file, 0);
  if (!source) return false;
  // Reads the resource chunk by chunk: getData gives the byte count of the next chunk, which is
  // appended until the count is zero or less.
  for (long n; (n = source->getData()) > 0;)
    text->insert(text->end(), source->data(), source->data() + n);
  // The stream from getSource is owned here and freed once its text is copied out.
  delete source;
  return true;
}

}  // namespace

void Sequencer::loadScrnInfo(const int id, PComponent* component, const char* animFile,
                             const char* soundFile, Background** background, int start, int show,
                             unsigned int instance, const char* type) {
  std::vector<std::uint8_t> text;
  if (!readScreenInfo(scrnInfoFile(), id, type, &text)) return;
  const auto inst = static_cast<int>(instance);
  // A palette line only reaches the Background if it comes before the background line; otherwise
  // the Background gets palette 0.
  int palette = 0;
  for (const ScreenInfoLine& line : ParseScreenInfo(text.data(), text.size())) {
    const int* n = line.numbers;
    switch (line.kind) {
      case ScreenInfoLine::kPalette:
        palette = n[0];
        break;
      case ScreenInfoLine::kBackground:
        // Without a background pointer, as in the six-argument overload, background lines are
        // skipped.
        if (!background) break;
        // A second background would delete the window that holds the animations loaded so far.
        if (*background) {
          OMSysUserMessage(kTwoBackgroundsMessage, 0, nullptr);
          break;
        }
        *background = new Background(component, n[0], palette, animFile, 640, 480);
        break;
      case ScreenInfoLine::kHotAnim:
        // n[4] goes as the animation id, followed by n[0], n[1], the caller's instance and n[2],
        // in the order loadAO takes x, y, instance and depth.
        doCommand(animFile, soundFile, kSeqLoadAO, n[4], n[0], n[1], inst, n[2]);
        // Start wins over show: a started animation gets no separate show command.
        if (start)
          doCommand(animFile, soundFile, kSeqStartAO, n[4], 0, 0, 0, 0);
        else if (show)
          doCommand(animFile, soundFile, kSeqShowAO, n[4], 0, 0, 0, 0);
        break;
      case ScreenInfoLine::kAnimInfo:
        if (line.letter == 'S') {
          // An 'S' line loads sound n[1] and then ties it to animation n[0]. A 'Z' line only ties
          // the two, with a last argument of 1 instead of 0.
          doCommand(animFile, soundFile, kSeqLoadSound, n[1], 0, 0, 0, 0);
          // Uses the overload without file names, so the animation and sound files given to the
          // previous command stay in force.
          doCommand(kSeqSetFrameSound, n[0], inst, n[1], n[2], 0);
        } else if (line.letter == 'Z') {
          doCommand(kSeqSetFrameSound, n[0], inst, n[1], n[2], 1);
        }
        break;
      case ScreenInfoLine::kHotSpot:
        break;  // the clear buttons read these
    }
  }
  // Copying comes on without copying yet: the first blit shows the finished screen.
  if (show && theWindow) theWindow->displayEnabled = 1;
}

void Sequencer::loadScrnInfo(const int id, const char* animFile, const char* soundFile, int start,
                             int show, unsigned int instance) {
  // Passes no component and no background pointer, so background lines are ignored and the
  // resource type falls back to "TEXT".
  loadScrnInfo(id, nullptr, animFile, soundFile, nullptr, start, show, instance, nullptr);
}

void Sequencer::loadSequence(const int id, SequencerEvents* out, int capacity, int* background,
                             int* palette, const char* type) {
  std::vector<std::uint8_t> text;
  // Nothing is written, not even the end command, when out is null, capacity is below 1, or the
  // text cannot be read.
  if (!out || capacity < 1 || !readScreenInfo(scrnInfoFile(), id, type, &text)) return;
  int count = 0;
  // The last place is kept for the end command; commands past the room are dropped.
  const auto add = [&](const SequencerEvents& command) {
    // For example, a capacity of 4 keeps the first three commands and puts the end at out[3].
    if (count < capacity - 1) out[count++] = command;
  };
  for (const ScreenInfoLine& line : ParseScreenInfo(text.data(), text.size())) {
    const int* n = line.numbers;
    switch (line.kind) {
      case ScreenInfoLine::kPalette:
        if (palette) *palette = n[0];
        break;
      case ScreenInfoLine::kBackground:
        if (background) *background = n[0];
        break;
      case ScreenInfoLine::kHotAnim:
        // The instance is always 0 here, whereas loadScrnInfo passes the caller's instance.
        add(SequencerEvents{kSeqLoadAO, n[4], n[0], n[1], 0, n[2]});
        break;
      case ScreenInfoLine::kAnimInfo:
        if (line.letter == 'S')
          add(SequencerEvents{kSeqLoadFrameSound, n[0], 0, n[1], 0, n[2]});
        else if (line.letter == 'Z')
          add(SequencerEvents{kSeqSetFrameSound, n[0], 0, n[1], n[2], 1});
        break;
      case ScreenInfoLine::kHotSpot:
        break;
    }
  }
  // count never passes capacity - 1, so the end command always fits.
  out[count] = SequencerEvents{};
}
