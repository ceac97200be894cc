// Screen info comes from resource files: any text must build a screen (background, animations,
// sounds, clear buttons) that plays and is taken down again without a fault, a leak, or a list
// that waits for ever. The pictures and sounds it may name are small stand-ins under the numbers
// the game's own screens use, some of them mis-made.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "engine/sequencer.h"
#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"
#include "platform/headless.h"
#include "res/res_path.h"
#include "rsc/rsc_writer.h"
#include "sound/wave_sound.h"
#include "support/headless_start.h"
#include "trinket/trinket_window.h"
#include "wave/wave_writer.h"

namespace {

constexpr int kScreenInfo = 1;

struct Quiet : PComponent {
  void event(const void*) override {}
};

rsc::Resource Resource(const char* type, int id, std::vector<std::uint8_t> data) {
  rsc::Resource r;
  r.typeName = type;
  r.id = id;
  r.data = std::move(data);
  return r;
}

// Two 8 x 8 pictures played by steps; the kinds of sequence the game meets, well and badly made.
std::vector<std::uint8_t> SmallAnimation(int kind) {
  using picture::Step;
  picture::Animation a;
  a.frame_rate = 30;
  const picture::Picture p{8, 8, std::vector<int>(64, 20 + kind % 200)};
  a.pictures = {p, p};
  const Step end{0, 0, picture::kEndStep}, pause{0, 0, picture::kPauseStep},
      repeat{0, 0, picture::kRepeatStep}, hold{0, 0, picture::kHoldStep};
  switch (kind % 6) {
    case 0:
      a.sequences = {{{0, 0, 0}, {2, 0, 1}, repeat, end}};
      break;
    case 1:
      a.sequences = {{{0, 0, 0}, pause, {0, 1, 1}, end}};
      break;
    case 2:
      a.sequences = {{{0, 0, 0}, {0, 0, 1}, end}};
      break;
    case 3:
      a.sequences = {{pause, pause, end}};
      break;
    case 4:
      a.sequences = {{{0, 0, 0}, {0, 0, 1}}};
      break;  // cut short
    default:
      a.sequences = {{{0, 0, 0}, hold, {0, 0, 1}, repeat, end}};
      break;
  }
  return picture::WriteAseq(a);
}

// The stand-in library, written once; the resource path points at its folder.
const std::string& Folder() {
  static const std::string folder = [] {
    const auto path =
        std::filesystem::temp_directory_path() / ("qb-fuzz-screen-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    rsc::Library assets;
    picture::Palette colors;
    colors.fill(picture::Rgb{40, 90, 160});
    for (int id : {1, 22000})
      assets.resources.push_back(Resource("QBGB", id, picture::WritePalette(colors)));
    for (int id = 22001; id <= 22006; ++id) {
      picture::Animation still;
      still.pictures = {picture::Picture{64, 48, std::vector<int>(64 * 48, 30)}};
      still.sequences = {{{0, 0, 0}, {0, 0, picture::kPauseStep}, {0, 0, picture::kEndStep}}};
      assets.resources.push_back(Resource("ASEQ", id, picture::WriteAseq(still)));
    }
    for (int id = 1; id <= 12; ++id)
      assets.resources.push_back(Resource("ASEQ", id, SmallAnimation(id)));
    for (int id = 551; id <= 567; ++id) {
      std::vector<std::uint8_t> bytes = SmallAnimation(id);
      if (id == 560) bytes.resize(bytes.size() / 2);  // damaged
      assets.resources.push_back(Resource("ASEQ", id, bytes));
    }
    for (int id = 22101; id <= 22114; ++id) {
      std::vector<std::uint8_t> wave = wave::WriteRiff(std::vector<std::uint8_t>(300, 140), 22050);
      if (id == 22105) wave[34] = 16;  // a format the mixer does not play
      assets.resources.push_back(Resource("WAVE", id, wave));
    }
    std::string error;
    if (!rsc::WriteFile(assets, (path / "assets.rsc").string(), &error)) __builtin_trap();
    return path.string();
  }();
  return folder;
}

void Setup() {
  static const bool ready = [] {
    StartHeadlessOnce();
    plat::headless::SetAutoAdvance(false);
    new OMApp(2, OMRect(0, 0, 640, 480), OMColor());  // lives for the whole run
    gResPath = Folder() + "/";
    return true;
  }();
  (void)ready;
}

void Turn(Sequencer& seq) {
  seq.service();
  plat::headless::Advance(20);
  OMWaveSound::performTask();
  if (theWindow) theWindow->service();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup();
  plat::headless::ClearMessageBoxes();
  plat::headless::ClearAudioRecords();
  rsc::Library info;
  info.resources = {Resource("TEXT", kScreenInfo, std::vector<std::uint8_t>(data, data + size))};
  std::string error;
  if (!rsc::WriteFile(info, Folder() + "/info.rsc", &error)) return 0;

  const int start = size % 2, show = (size / 2) % 2;
  Quiet component;
  Background* background = nullptr;
  {
    Sequencer seq("assets.rsc", "assets.rsc", "info.rsc");
    seq.loadScrnInfo(kScreenInfo, &component, "assets.rsc", "assets.rsc", &background, start, show,
                     0);
    ClearButtons buttons;
    buttons.loadScrnInfo(kScreenInfo, "info.rsc");
    SequencerEvents list[6];
    seq.loadSequence(kScreenInfo, list, 6, nullptr, nullptr);
    if (list[5].code != kSeqEnd && list[4].code != kSeqEnd && list[3].code != kSeqEnd &&
        list[2].code != kSeqEnd && list[1].code != kSeqEnd && list[0].code != kSeqEnd)
      __builtin_trap();  // the list always ends inside its room

    // Each animation the screen loaded plays once and is waited for: every wait must end.
    std::vector<SequencerEvents> script = {{kSeqScreenOn}};
    for (int i = 0; i < seq.itemCount() && script.size() < 40; ++i) {
      if (!seq.itemIsAnimation(i)) continue;
      const int id = seq.itemResource(i);
      script.push_back({kSeqStartOnceAO, id});
      script.push_back({kSeqWaitAO, id});
    }
    script.push_back({kSeqEnd});
    seq.setSequence(script.data());
    for (int turn = 0; turn < 4000 && seq.state() != Sequencer::kDone; ++turn) Turn(seq);
    if (seq.state() != Sequencer::kDone) __builtin_trap();
  }
  delete background;
  if (theWindow) __builtin_trap();  // the background took its window with it
  return 0;
}
