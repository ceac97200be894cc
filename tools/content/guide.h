#pragma once

// The talking guide: one manifest line that makes, for every entry of a table, the sound of a
// speaker saying it and the guide's animation of saying it, the mouth following the sound's
// loudness as a scene's "say" moves it.
//
//   guide TABLE speaker NAME rig RIG anim ID sound RULE [pace STRETCH] [left ID]
//
// TABLE (relative to the manifest) holds one entry a line: a word ("cat"), or a name and the
// flite phones of a sound ("b phones: pau b ax pau"). NAME is a speaker of the voice table, RIG
// the rig that talks. ANIM is one "ASEQ" for the whole table, so that its few pictures (the rig
// in each of its talking poses) are stored once: sequence 0 shows the guide at rest and sequence
// n + 1 says entry n, in table order. RULE numbers the "WAVE"s: "N" gives entry n the number
// N + n; "N+code" gives it N plus the character code of its name, which is then one character.
// A word is said at the speaker's word pace and a sound at the line pace, unless "pace" gives
// another duration stretch for the whole table. The sayings face right; "left" also makes them
// facing left as a second "ASEQ" of that number, for a screen where the guide stands facing left:
// the same sequences step for step with the same sounds (said once), the pictures mirrored about
// the rig's origin, so that his feet stay where they are.

#include <string>
#include <vector>

#include "rsc/rsc_writer.h"

namespace content {

struct Guide {
  std::string table;  // relative to the manifest's folder
  std::string speaker;
  std::string rig;
  int anim = 0;
  int sound = 0;
  bool byCode = false;
  float pace = 0;  // 0: the speaker's own
  int left = 0;    // the sayings facing left, or 0 for none
};

struct GuideEntry {
  std::string name;
  std::string said;  // the word, or the phones of a sound
  bool phones = false;
  int sound = 0;  // its "WAVE" number
};

// The frames a second of the guide's animations.
inline constexpr int kGuideRate = 15;

// The words of a manifest line that starts with "guide".
bool ParseGuide(const std::vector<std::string>& words, Guide* guide, std::string* error);
// The table's entries with their sound numbers.
bool GuideEntries(const std::string& folder, const Guide& guide, std::vector<GuideEntry>* entries,
                  std::string* error);
// The animation and every entry's sound.
bool BuildGuide(const std::string& folder, const Guide& guide, std::vector<rsc::Resource>* out,
                std::string* error);

}  // namespace content
