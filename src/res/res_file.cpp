/*
 * Ties resource files, and the resources taken from them, to shared in-memory modules. An
 * OMResFile finds its library, reads it into a module and joins resFileList. An OMRes looks up a
 * typed, numbered entry in that module, or in the program's own when there is no file or the file
 * was given no name. It holds a shared reference so the entry outlives the file. getInfo sets a
 * global flag so that its short-lived probe takes no lock.
 */
#include "res/res_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Set while OMRes::getInfo builds its temporary resource, which must not take a lock.
bool gSizeQuery = false;

std::vector<short>& fileEnumeration() {
  // One list serves every enumeration, so the array handed out stays valid only until the next
  // enumResIDs or freeEnumeration.
  static std::vector<short> ids;
  return ids;
}

bool exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Absolute names are used as given; others are tried in the current directory, then beside the
// program.
std::string findFile(const std::string& name) {
  if (name[0] == '/') return exists(name) ? name : "";
  std::error_code error;
  const std::string current = std::filesystem::current_path(error).string();
  // The joined name must stay under 143 characters, or the current directory is skipped.
  if (!error && current.size() + 1 + name.size() < 143 && exists(current + "/" + name))
    return current + "/" + name;
  // /proc/self/exe names the running program on Linux; if it cannot be read, only the current
  // directory is searched.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::string candidate = program.parent_path().string() + "/" + name;
    if (exists(candidate)) return candidate;
  }
  return "";
}

}  // namespace

const char* OMResRemapResType(const char* type) {
  static const struct {
    const char* name;
    std::uintptr_t number;
  } kTypes[] = {{"CURSOR", 12}, {"BITMAP", 2},  {"ICON", 14}, {"MENU", 4},        {"DIALOG", 5},
                {"STRING", 6},  {"FONTDIR", 7}, {"FONT", 8},  {"ACCELERATOR", 9}, {"RCDATA", 10}};
  if (!type) return type;
  for (const auto& t : kTypes)
    if (std::strcmp(type, t.name) == 0) return reinterpret_cast<const char*>(t.number);
  return type;
}

std::shared_ptr<OMResModule> OMResModuleOf(OMResFile* file) {
  if (file && file->module) return file->module;
  // Shared with no owner: the program's own resources live as long as the program.
  return std::shared_ptr<OMResModule>(std::shared_ptr<OMResModule>{}, &OMResProgramModule());
}

OMResFile::OMResFile(const char* name) {
  // The file is listed before any check, so files that fail to load are in resFileList too. An
  // empty name leaves error at kResNoError and module null, which sends lookups to the program's
  // module.
  resFileList.toTail(this);
  if (!name || !*name) return;
  const std::string wanted = name;
  if (wanted.size() >= 144) {
    error = kResFileNotFound;
    return;
  }
  const std::string found = findFile(wanted);
  if (found.empty()) {
    error = kResFileNotFound;
    return;
  }
  auto loaded = std::make_shared<OMResModule>();
  if (!OMResReadLibrary(found, loaded.get())) {
    error = kResLoadFailed;
    return;
  }
  module = std::move(loaded);
  path = found;
}

OMResFile::~OMResFile() {
  resFileList -= this;
  // Resources still alive keep the module through their own reference.
  apply([](OMRes* res) { res->file = nullptr; });
  flush(0);
}

void OMResFile::enumResIDs(OMResFile* file, const char* type, short** ids, int* count) {
  std::vector<short>& result = fileEnumeration();
  // Ids come in module order and are then sorted, so 5, 1, 3 become 1, 3, 5; an empty list gives a
  // null pointer with count 0.
  result = OMResModuleOf(file)->numericIds(OMResRemapResType(type));
  // An exchange sort, ascending by signed value: the lists are short.
  for (std::size_t i = 0; i < result.size(); ++i)
    for (std::size_t j = i + 1; j < result.size(); ++j)
      if (result[j] < result[i]) std::swap(result[i], result[j]);
  *ids = result.empty() ? nullptr : result.data();
  *count = static_cast<int>(result.size());
}

void OMResFile::freeEnumeration() {
  fileEnumeration().clear();
  fileEnumeration().shrink_to_fit();
}

void OMIStream::enumResIDs(OMResFile* file, const char* type, short** ids, int* count) {
  OMResFile::enumResIDs(file, type, ids, count);
}

OMRes::OMRes(short id, const char* type, OMResFile* owner) : file(owner) {
  if (file) file->toTail(this);
  // For a file that failed to load, error stays kResNotFound and no module is taken.
  if (file && file->error != kResNoError) return;
  module_ = OMResModuleOf(file);
  handle = module_->find(OMResRemapResType(type), id);
  if (!handle) return;
  // A found resource starts locked once, so a matching unlock() is expected; the size query skips
  // this.
  if (!gSizeQuery) ++lockCount;
  size = static_cast<long>(handle->data.size());
  error = kResNoError;
}

OMRes::~OMRes() {
  if (file) *file -= this;
}

int OMRes::lock(void** data) {
  if (!handle) {
    if (data) *data = nullptr;
    return kResNotLoaded;
  }
  if (data) *data = const_cast<std::uint8_t*>(handle->data.data());
  ++lockCount;
  return kResNoError;
}

int OMRes::unlock() {
  if (!handle) return kResUnlockUnmatched;
  if (--lockCount < 0) {
    lockCount = 0;
    return kResUnlockUnmatched;
  }
  return kResNoError;
}

OMStreamInfo OMRes::getInfo(short id, const char* type, OMResFile* file) {
  // The probe is destroyed at the end of the inner block, before the flag is cleared, so no lock
  // is counted while it exists.
  gSizeQuery = true;
  OMStreamInfo info;
  {
    OMRes probe(id, type, file);
    info.found = probe.error == kResNoError;
    info.size = probe.size;
  }
  gSizeQuery = false;
  return info;
}
