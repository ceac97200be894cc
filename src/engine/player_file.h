#pragma once

// The player file "qb1.dat": the roster and every player's progress, little-endian.
//   header (8 bytes): number of player records N (signed 32-bit), the quiet switch (written as 0)
//   N records of 304 bytes: the name (60 bytes, zero-terminated), four activity blocks of 56 bytes
//   (MatchUp, Sorter, Labeler, word train), welcome done, first pop-up done, category, Sorter
//   speed, Sorter mode.
// An activity block: the current level (0-based), six scores (0 to 15), six demonstration-done
// flags, the activity-complete flag.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum Activity { kMatchUp = 0, kSorter = 1, kLabeler = 2, kTrain = 3, kNoActivity = 4 };

constexpr int kActivities = 4;
constexpr int kMaxLevels = 6;
constexpr int kFullScore = 15;
constexpr int kCategories = 9;
constexpr int kSorterSpeeds = 4;
constexpr int kNameSize = 60;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kRecordSize = 304;
// The sign-in offers at most this many players: a longer file is damaged.
constexpr int kMaxPlayers = 99;
constexpr std::size_t kLargestPlayerFile = kHeaderSize + kMaxPlayers * kRecordSize;

// Six levels for MatchUp, four for the others.
int LevelsOf(int activity);
// "matchup", "sorter", "labeler", "train".
const char* ActivityName(int activity);

struct ActivityBlock {
  std::int32_t level = 0;
  std::int32_t scores[kMaxLevels] = {};
  std::int32_t demoDone[kMaxLevels] = {};
  std::int32_t complete = 0;
};

struct PlayerRecord {
  char name[kNameSize] = {};
  ActivityBlock activities[kActivities];
  std::int32_t welcomeDone = 0;
  std::int32_t firstPopDone = 0;
  std::int32_t category = 0;
  std::int32_t sorterSpeed = 0;
  std::int32_t sorterMode = 0;
};

struct PlayerFileHeader {
  std::int32_t count = 0;
  std::int32_t quiet = 0;
};

struct PlayerFile {
  PlayerFileHeader header;
  std::vector<PlayerRecord> records;  // header.count of them, then one empty record
  // What was wrong with the bytes read, empty when they were sound. Whatever could be read is
  // kept; values out of their ranges are brought into them.
  std::string damage;
};

// Reads a player file's bytes. A short file reads as far as it goes (a partial last record counts,
// its missing bytes zero); a count beyond the records present is limited to them and a negative one
// reads as none; names are cut at 59 characters. All of these are reported as damage.
PlayerFile DecodePlayerFile(const std::uint8_t* data, std::size_t size);

// Reads the player file at path, which is damaged when it is not a plain file, cannot be read or
// is larger than kLargestPlayerFile (then its first records are read). A missing file reads as an
// empty roster. `whole` tells whether the file was read to its end, so that it may be copied.
PlayerFile ReadPlayerFile(const std::string& path, bool* whole);
// The file's bytes for the header's count of records, with the quiet switch written as 0.
std::vector<std::uint8_t> EncodePlayerFile(const PlayerFile& file);
