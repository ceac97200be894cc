/*
 * Looks up whether a library file holds a resource, trying the local "RSC/" folder before the
 * resource path, and warns only once for each missing file, type and id until SorterForgetMissing
 * empties the remembered misses.
 */
#include "activities/sorter/sorter_library.h"

#include <set>
#include <string>
#include <tuple>

#include "app/diagnostics.h"
#include "platform/regular_file.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"

namespace {

std::set<std::tuple<std::string, std::string, int>> told;

// Where getSource looks, in its order: the local "RSC/" folder, then the resource path.
bool Holds(const std::string& path, const char* type, int id) {
  return plat::IsRegularFile(path.c_str()) &&
         OMIStreamDLL16::getInfo(static_cast<short>(id), type, path.c_str()).found;
}

}  // namespace

bool SorterFound(const char* file, const char* type, int id) {
  const std::string name(file);
  if (Holds("RSC/" + name, type, id) || Holds(gResPath + name, type, id)) return true;
  // insert's second is false for a miss already told, so later lookups of it stay silent.
  if (told.insert({name, type, id}).second)
    Warn("Can't find %s  %d, path = %s", type, id, (gResPath + name).c_str());
  return false;
}

void SorterForgetMissing() {
  told.clear();
}
