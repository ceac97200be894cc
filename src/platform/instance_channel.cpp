#include "platform/instance_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

// An abstract socket name: it vanishes with the process, so a crash never leaves a stale lock.
socklen_t addressFor(const std::string& name, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  std::string key = "quillby-instance/" + std::to_string(getuid()) + "/" + name;
  if (const char* scope = std::getenv("QUILLBY_INSTANCE_SCOPE")) key += std::string("/") + scope;
  const std::size_t length = std::min(key.size(), sizeof address->sun_path - 1);
  std::memcpy(address->sun_path + 1, key.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

}  // namespace

InstanceChannel::~InstanceChannel() {
  if (fd_ >= 0) close(fd_);
}

bool InstanceChannel::claim(const std::string& name) {
  if (fd_ >= 0) return true;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // without sockets there is no way to see others: run anyway
  sockaddr_un address;
  const socklen_t length = addressFor(name, &address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool InstanceChannel::forward(const std::string& name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t length = addressFor(name, &address);
  bool sent = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
    static const char kRequest[] = "forward\n";
    sent = write(fd, kRequest, sizeof kRequest - 1) == static_cast<ssize_t>(sizeof kRequest - 1);
  }
  close(fd);
  return sent;
}

bool InstanceChannel::takeRequests() {
  if (fd_ < 0) return false;
  bool requested = false;
  for (;;) {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    // The caller wrote its whole request before closing; a short wait covers a slow writer.
    timeval timeout{0, 200000};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[16] = {};
    const ssize_t n = read(client, buffer, sizeof buffer - 1);
    if (n > 0 && std::strncmp(buffer, "forward", 7) == 0) requested = true;
    close(client);
  }
  return requested;
}

}  // namespace plat
