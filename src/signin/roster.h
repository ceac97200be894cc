#pragma once

#include <functional>
#include <string>

#include "engine/player_file.h"

// The players as the sign-in list shows them, and the changes the sign-in makes to the records.
// The list holds names of at most 15 characters of printable ASCII; a name in the file that is
// longer, or holds other bytes, is shown cut and with a placeholder and stays whole in its record;
// an empty one is shown as the placeholder.
// A record is found by the name it was shown as.
namespace roster {

constexpr std::size_t kShownLength = 15;
constexpr char kPlaceholder = '?';

std::string ShownName(const char* recordName);

// The records in use are 0 .. count - 1; capacity records exist.
struct Records {
  std::function<PlayerRecord&(int)> at;
  int count = 0;
  int capacity = 0;
};

// The first record in use shown as name, or -1.
int Find(const Records& records, const std::string& name);
// Moves the records after the one shown as name up by one; a name of no record changes nothing.
void Remove(Records& records, const std::string& name);
// The record of the player who signs in: for a new name a fresh record after the last one in use
// (counted in), for an existing one its record. A "new" name that is already a record's, or an
// empty one, is taken as no new player; -1 when there is none to choose.
int Choose(Records& records, const std::string& name, bool isNew);

}  // namespace roster
