/*
 * Replaces a file so that its path always names either the old contents or the new ones, whole.
 * The new bytes go to a mkstemp file beside it and are fsynced. The file is then renamed over the
 * path, after which the folder is synced and temporary files left by earlier cut-short writes are
 * removed. An optional backup is taken after the temporary is written and before the rename, by
 * hard link or otherwise by a copy written the same durable way. No state is kept between calls.
 */
#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {
namespace {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // A name without a slash lives in the current folder, and "/x" lives in "/" rather than in an
  // empty folder name.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Durably writes a whole new file under a temporary name; returns that name, or empty.
std::string writeTemporary(const std::string& path, const void* data, std::size_t size,
                           std::string* error) {
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".tmp-XXXXXX";
  // sizeof suffix counts the terminating NUL, so name becomes a NUL-terminated template that
  // mkstemp can change in place, replacing the six X characters.
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    *error = std::string("cannot create a file beside ") + path + ": " + std::strerror(errno);
    return {};
  }
  ::fchmod(fd, 0644);
  const bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
  // errno is saved before close, which may change it, so the message names the failure of the
  // write or of the fsync.
  const int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(name.data());
    *error = std::string("cannot write ") + path + ": " + std::strerror(savedErrno);
    return {};
  }
  return name.data();
}

// The old file is linked, not moved, so that path names a whole file at every moment.
void keepBackup(const std::string& path, const std::string& backupPath) {
  struct stat info;
  if (backupPath.empty() || ::stat(path.c_str(), &info) != 0) return;
  // The link is made under backupPath.new and then renamed, so backupPath is replaced in one step.
  // A stale .new is unlinked first, because link fails on an existing name.
  const std::string fresh = backupPath + ".new";
  ::unlink(fresh.c_str());
  if (::link(path.c_str(), fresh.c_str()) == 0) {
    ::rename(fresh.c_str(), backupPath.c_str());
    return;
  }
  // A file system without hard links gets a copy.
  std::vector<char> old;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return;
    }
    old.insert(old.end(), buffer, buffer + n);
  }
  ::close(fd);
  std::string ignored;
  // The copy's error is dropped: a failed backup never stops the replacement.
  const std::string copy = writeTemporary(backupPath, old.data(), old.size(), &ignored);
  if (!copy.empty() && ::rename(copy.c_str(), backupPath.c_str()) != 0) ::unlink(copy.c_str());
}

// A write that was cut short (the program killed mid-way) leaves its temporary file behind; the
// next whole write clears them.
void removeLeftovers(const std::string& path) {
  const std::string folder = folderOf(path);
  const auto slash = path.rfind('/');
  // Only names made of the file's own name, ".tmp-" and exactly six more characters match, as the
  // mkstemp template produces. For "save/game.dat" the prefix is "game.dat.tmp-" and the folder is
  // "save".
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      ::unlink((folder + "/" + name).c_str());
  }
  ::closedir(dir);
}

void syncFolder(const std::string& path) {
  // fsync on the folder makes the rename itself durable, not only the file's contents.
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFile(const std::string& path, const void* data, std::size_t size,
                 const std::string& backupPath, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  const std::string temporary = writeTemporary(path, data, size, error);
  if (temporary.empty()) return false;
  // The backup is taken only after the new bytes are safely on disk, so a failed write leaves both
  // path and backup as they were.
  keepBackup(path, backupPath);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = std::string("cannot replace ") + path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(path);
  // Leftovers are cleared only after a successful rename, when this call's own temporary no longer
  // exists under its temporary name.
  removeLeftovers(path);
  return true;
}

}  // namespace plat
