/*
 * Turns the player file's bytes into a PlayerFile and back, as little-endian 32-bit words.
 * DecodePlayerFile drives a Reader that never fails: bytes past the end read as zero, so a short
 * file or a wrong count still yields records. Each problem found is added to the damage text.
 * readRecord reads one record and clamps, through limit, the values that pick pictures and table
 * rows. EncodePlayerFile writes only the counted records, and ReadPlayerFile joins the platform's
 * read result to the decoder and puts read problems first in the damage.
 */
#include "engine/player_file.h"

#include <algorithm>
#include <cstring>

#include "platform/regular_file.h"

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Missing bytes read as zero.
  std::int32_t i32() {
    // Assembles four bytes lowest first; at_ advances even past the end, so every later read also
    // yields zeros.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i, ++at_)
      if (at_ < size_) v |= std::uint32_t{data_[at_]} << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  void bytes(char* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, ++at_)
      out[i] = at_ < size_ ? static_cast<char>(data_[at_]) : 0;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void put32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Brings a value into low..high; notes the damage when it was outside.
void limit(std::int32_t& value, std::int32_t low, std::int32_t high, bool* damaged) {
  if (value >= low && value <= high) return;
  value = std::clamp(value, low, high);
  *damaged = true;
}

bool readRecord(Reader& in, PlayerRecord* r) {
  bool damaged = false;
  in.bytes(r->name, kNameSize);
  // A name with no zero in its 60 bytes would run past the array as a string; forcing the last
  // byte to zero keeps its first 59 characters.
  if (std::memchr(r->name, 0, kNameSize) == nullptr) {
    r->name[kNameSize - 1] = 0;
    damaged = true;
  }
  for (int a = 0; a < kActivities; ++a) {
    ActivityBlock& b = r->activities[a];
    b.level = in.i32();
    for (auto& s : b.scores) s = in.i32();
    for (auto& d : b.demoDone) d = in.i32();
    b.complete = in.i32();
    // Levels and scores pick pictures and table rows: out of range they would reach past them.
    limit(b.level, 0, LevelsOf(a) - 1, &damaged);
    // Each of the six scores is held to 0..15, including those of levels an activity does not
    // have.
    for (auto& s : b.scores) limit(s, 0, kFullScore, &damaged);
  }
  r->welcomeDone = in.i32();
  r->firstPopDone = in.i32();
  r->category = in.i32();
  r->sorterSpeed = in.i32();
  r->sorterMode = in.i32();
  // Category must index the nine category cards, speed the four speed cards, and mode is only 0 or
  // 1.
  limit(r->category, 0, kCategories - 1, &damaged);
  limit(r->sorterSpeed, 0, kSorterSpeeds - 1, &damaged);
  limit(r->sorterMode, 0, 1, &damaged);
  return damaged;
}

}  // namespace

int LevelsOf(int activity) {
  return activity == kMatchUp ? 6 : 4;
}

const char* ActivityName(int activity) {
  static const char* const kNames[] = {"matchup", "sorter", "labeler", "train"};
  return activity >= 0 && activity < kActivities ? kNames[activity] : "none";
}

PlayerFile DecodePlayerFile(const std::uint8_t* data, std::size_t size) {
  PlayerFile file;
  // An empty input, which ReadPlayerFile also passes when it has no bytes, gives a roster with
  // only the trailing empty record and no damage.
  if (size == 0) {
    file.records.resize(1);
    return file;
  }
  Reader in(data, size);
  file.header.count = in.i32();
  file.header.quiet = in.i32();
  std::vector<std::string> damage;
  if (size < kHeaderSize) damage.push_back("it ends inside its header");
  const std::size_t body = size > kHeaderSize ? size - kHeaderSize : 0;
  // Rounds up, so a partial record counts as present: with 412 bytes, body is 404 and present is
  // (404 + 303) / 304 = 2.
  const std::size_t present = (body + kRecordSize - 1) / kRecordSize;
  if (file.header.count < 0) {
    damage.push_back("its count of players is negative");
    file.header.count = 0;
  } else if (static_cast<std::size_t>(file.header.count) > present) {
    damage.push_back("it holds fewer players than it counts");
    file.header.count = static_cast<std::int32_t>(present);
  }
  const auto count = static_cast<std::size_t>(file.header.count);
  // With count 2 and body 404, 608 > 404 marks the last record as cut short; a file shorter than
  // its header has already been reported for that.
  if (count * kRecordSize > body && size >= kHeaderSize)
    damage.push_back("its last player is cut short");
  // With count 1 and body 404, 304 < 404 leaves 100 unread bytes.
  if (count * kRecordSize < body) damage.push_back("it has bytes after its last player");
  // The extra record is the empty one that follows the counted players.
  file.records.resize(count + 1);
  bool badValues = false;
  for (std::size_t i = 0; i < count; ++i) badValues |= readRecord(in, &file.records[i]);
  if (badValues) damage.push_back("a player's name or progress is out of range");
  // Joins the problems in the order found, separated by "; ".
  for (const std::string& d : damage) file.damage += (file.damage.empty() ? "" : "; ") + d;
  return file;
}

std::vector<std::uint8_t> EncodePlayerFile(const PlayerFile& file) {
  // Clamping in 64 bits keeps a negative count at zero and never writes more records than the
  // vector holds.
  const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(
      file.header.count, 0, static_cast<std::int64_t>(file.records.size())));
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + count * kRecordSize);
  put32(out, static_cast<std::int32_t>(count));
  put32(out, 0);  // every run starts with sounds on
  for (std::size_t i = 0; i < count; ++i) {
    const PlayerRecord& r = file.records[i];
    out.insert(out.end(), r.name, r.name + kNameSize);
    for (const ActivityBlock& b : r.activities) {
      put32(out, b.level);
      for (const auto s : b.scores) put32(out, s);
      for (const auto d : b.demoDone) put32(out, d);
      put32(out, b.complete);
    }
    // Same order as readRecord reads them.
    for (const auto v : {r.welcomeDone, r.firstPopDone, r.category, r.sorterSpeed, r.sorterMode})
      put32(out, v);
  }
  return out;
}

PlayerFile ReadPlayerFile(const std::string& path, bool* whole) {
  std::string bytes;
  const plat::ReadResult read = plat::ReadRegularFile(path, kLargestPlayerFile, &bytes);
  *whole = read == plat::ReadResult::kRead || read == plat::ReadResult::kMissing;
  // Neither read nor truncated: nothing usable came back, so the roster is empty, with damage
  // unless the file was simply missing.
  if (read != plat::ReadResult::kRead && read != plat::ReadResult::kTooLarge) {
    PlayerFile file = DecodePlayerFile(nullptr, 0);
    if (read != plat::ReadResult::kMissing)
      file.damage = "it " + plat::ReadProblem(read, kLargestPlayerFile);
    return file;
  }
  PlayerFile file =
      DecodePlayerFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (read == plat::ReadResult::kTooLarge) {
    const std::string tooLarge = "it is larger than a player file can be";
    // The size problem leads, followed by whatever the decoder found in the bytes it did get.
    file.damage = file.damage.empty() ? tooLarge : tooLarge + "; " + file.damage;
  }
  return file;
}
