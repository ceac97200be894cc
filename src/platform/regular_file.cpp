/*
 * Opens files for reading only when they are regular files. openRegular opens without blocking,
 * checks the kind with fstat on the opened descriptor, then makes reads blocking again;
 * OpenRegularFile and ReadRegularFile both build on it. ReadRegularFile reads up to one byte
 * beyond its limit to tell kRead from kTooLarge, and ReadProblem turns each result into a phrase
 * for a message.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat {
namespace {

// The descriptor of a regular file opened for reading, or -1 with the reason.
int openRegular(const char* path, ReadResult* why) {
  *why = ReadResult::kMissing;
  if (!path || !*path) return -1;
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kUnreadable;
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *why = ReadResult::kNotRegular;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Reads should block again from here on; if F_GETFL fails, the flag is left as it is.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  *why = ReadResult::kRead;
  return fd;
}

}  // namespace

bool IsRegularFile(const char* path) {
  struct stat info;
  return path && *path && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

std::FILE* OpenRegularFile(const char* path) {
  ReadResult why;
  const int fd = openRegular(path, &why);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  // When fdopen fails the descriptor is still this function's to close; on success, closing the
  // FILE closes it.
  if (!file) ::close(fd);
  return file;
}

ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* bytes) {
  bytes->clear();
  ReadResult result;
  const int fd = openRegular(path.c_str(), &result);
  if (fd < 0) return result;
  // One byte past the limit tells a file that is too large, even one that grows while read.
  char buffer[65536];
  while (bytes->size() <= maxBytes) {
    // With maxBytes 10, want is at most 11, and the loop stops once 11 bytes are held; resize then
    // cuts them back to 10 and kTooLarge is returned.
    const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - bytes->size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      bytes->clear();
      return ReadResult::kUnreadable;
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (bytes->size() <= maxBytes) return ReadResult::kRead;
  bytes->resize(maxBytes);
  return ReadResult::kTooLarge;
}

std::string ReadProblem(ReadResult result, std::size_t maxBytes) {
  switch (result) {
    case ReadResult::kRead:
      return {};
    case ReadResult::kMissing:
      return "is missing";
    case ReadResult::kNotRegular:
      return "is not a plain file";
    case ReadResult::kTooLarge:
      return "is larger than " + std::to_string(maxBytes) + " bytes";
    case ReadResult::kUnreadable:
      break;
  }
  return "cannot be read";
}

}  // namespace plat
