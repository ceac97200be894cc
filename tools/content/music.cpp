#include <fluidsynth.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "content/audio_shaping.h"
#include "content/sound_generators.h"
#include "wave/wave_writer.h"

namespace content {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Passes the tune's events to the synthesiser and notes when the last note ended.
struct Tracker {
  fluid_synth_t* synth;
  const std::vector<float>* rendered;
  std::size_t lastNoteOff = 0;
};

int trackEvent(void* data, fluid_midi_event_t* event) {
  auto* tracker = static_cast<Tracker*>(data);
  const int type = fluid_midi_event_get_type(event);
  if (type == 0x80 || (type == 0x90 && fluid_midi_event_get_velocity(event) == 0))
    tracker->lastNoteOff = tracker->rendered->size();
  return fluid_synth_handle_midi_event(tracker->synth, event);
}

// Plays the MIDI file through the sound font, in the synthesiser's own time, and keeps it up to
// the end of its last note: the tune's own length, so that it loops in time.
bool render(const std::string& midi, std::vector<float>* out, std::string* error) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kGameRate);
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = nullptr;
  bool ok = false;
  if (synth && fluid_synth_sfload(synth, kSoundFont, 1) != FLUID_FAILED) {
    player = new_fluid_player(synth);
    Tracker tracker{synth, out};
    if (player) fluid_player_set_playback_callback(player, trackEvent, &tracker);
    if (player && fluid_player_add(player, midi.c_str()) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
      // The synthesiser's own block: events land within 64 samples of their time.
      constexpr int kBlock = 64;
      std::vector<std::int16_t> frames(2 * kBlock);
      while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
             out->size() < 60u * kGameRate) {
        fluid_synth_write_s16(synth, kBlock, frames.data(), 0, 2, frames.data(), 1, 2);
        for (std::size_t i = 0; i < kBlock; ++i)
          out->push_back((frames[2 * i] + frames[2 * i + 1]) / 65536.0f);
      }
      if (tracker.lastNoteOff > 0) out->resize(tracker.lastNoteOff);
      ok = !out->empty();
    }
  }
  if (!ok) *error = "cannot render " + midi + " with " + kSoundFont;
  if (player) delete_fluid_player(player);
  if (synth) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return ok;
}

}  // namespace

// The source is a tune in ABC notation; abc2midi writes it as MIDI, the synthesiser plays it.
// The loop keeps the tune's exact length, so it can repeat without a gap.
bool Music(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  const auto midi =
      std::filesystem::temp_directory_path() / ("qb-music-" + std::to_string(getpid()) + ".mid");
  const std::string command =
      "abc2midi " + quoted(source) + " 1 -silent -o " + quoted(midi.string()) + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(midi)) {
    *error = source + ": abc2midi failed";
    return false;
  }
  std::vector<float> samples;
  const bool rendered = render(midi.string(), &samples, error);
  std::filesystem::remove(midi);
  if (!rendered) return false;
  // Mastered well under the speech, so that a line is heard over the tune even before the mixer
  // ducks it.
  NormaliseLoudness(&samples, kGameRate, kMusicLoudness, 0.9f);
  *out = wave::WriteRiff(ToUnsigned8(samples), kGameRate, wave::Role::kMusic);
  return true;
}

}  // namespace content
