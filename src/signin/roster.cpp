#include "signin/roster.h"

#include <cstring>

namespace roster {

std::string ShownName(const char* recordName) {
  std::string shown(recordName, strnlen(recordName, kNameSize));
  if (shown.size() > kShownLength) shown.resize(kShownLength);
  for (char& c : shown)
    if (c < ' ' || c > '~') c = kPlaceholder;
  // An empty name would end the board's list; it is shown (and found) as the placeholder.
  if (shown.empty()) shown = kPlaceholder;
  return shown;
}

int Find(const Records& records, const std::string& name) {
  for (int i = 0; i < records.count; ++i)
    if (ShownName(records.at(i).name) == name) return i;
  return -1;
}

void Remove(Records& records, const std::string& name) {
  const int at = Find(records, name);
  if (at < 0) return;
  for (int i = at; i + 1 < records.count; ++i) records.at(i) = records.at(i + 1);
  --records.count;
}

int Choose(Records& records, const std::string& name, bool isNew) {
  const int existing = Find(records, name);
  if (!isNew || existing >= 0 || name.empty()) return existing;
  if (records.count >= records.capacity) return -1;
  // The slot after the last record may hold a copy left by a deletion: a new player starts afresh.
  PlayerRecord& fresh = records.at(records.count);
  fresh = PlayerRecord{};
  std::strncpy(fresh.name, name.c_str(), kNameSize - 1);
  return records.count++;
}

}  // namespace roster
