// The player file "qb1.dat" comes from disk, written by older runs or damaged: any bytes must read
// as a roster whose values the game can use as they stand, which then writes back as a sound file
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/player_file.h"
#include "engine/progress_report.h"

namespace {

bool usable(const PlayerRecord& r) {
  if (std::memchr(r.name, 0, kNameSize) == nullptr) return false;
  for (int a = 0; a < kActivities; ++a) {
    const ActivityBlock& b = r.activities[a];
    if (b.level < 0 || b.level >= LevelsOf(a)) return false;
    for (const auto s : b.scores)
      if (s < 0 || s > kFullScore) return false;
  }
  return r.category >= 0 && r.category < kCategories && r.sorterSpeed >= 0 &&
         r.sorterSpeed < kSorterSpeeds && (r.sorterMode == 0 || r.sorterMode == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PlayerFile file = DecodePlayerFile(data, size);
  const auto count = static_cast<std::size_t>(file.header.count);
  if (file.header.count < 0 || file.records.size() != count + 1) __builtin_trap();
  if (kHeaderSize + count * kRecordSize >= size + kRecordSize && size >= kHeaderSize)
    __builtin_trap();  // more records than the bytes could hold
  for (const PlayerRecord& r : file.records)
    if (!usable(r)) __builtin_trap();
  // Bytes that are not exactly a header and its records are damage, and said to be.
  if (size != 0 && size != kHeaderSize + count * kRecordSize && file.damage.empty())
    __builtin_trap();

  const std::vector<std::uint8_t> bytes = EncodePlayerFile(file);
  const PlayerFile again = DecodePlayerFile(bytes.data(), bytes.size());
  if (!again.damage.empty() || EncodePlayerFile(again) != bytes) __builtin_trap();
  (void)ProgressReport(file);
  return 0;
}
