/*
 * Keeps one running copy of the program per user and name. claim takes a non-blocking flock on a
 * lock file in a folder private to the user, then listens on a Unix socket beside it. It returns
 * false only when another process holds the lock, and that caller can then use forward to send
 * "forward\n" to the owner. The owner polls the result of descriptors with the timeout from
 * waitLimitMs, then calls service. service accepts peers of the same user, reads each peer's bytes
 * without blocking, reports whether any sent the request, and drops peers that finished, failed or
 * stayed silent too long.
 */
#include "platform/instance_channel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace plat {
namespace {

// The one request, eight bytes including the newline, matched exactly by ParseInstanceRequest.
constexpr std::string_view kForward = "forward\n";

// A folder that exists (or is made) as ours alone: a real directory, owned by this user, closed to
// everyone else. Anything else may belong to someone who wants to stand in for us.
bool usableFolder(const std::string& path) {
  if (path.empty()) return false;
  // EEXIST is accepted so an existing folder is reused. lstat is used so a symlink fails S_ISDIR,
  // and any group or other permission bit rejects the folder.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 077) == 0;
}

// Short file names whatever the program name is, so the socket path stays within sun_path.
std::string baseName(const std::string& name) {
  std::string key = name;
  // The scope, after a newline, gives each value of the variable its own lock and socket. The hash
  // is printed as 16 hex digits, so the name length never varies.
  if (const char* scope = std::getenv("QUILLBY_INSTANCE_SCOPE")) key += std::string("\n") + scope;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(key));
  return std::string("instance-") + hex;
}

bool socketAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  // The path must leave room for the terminating zero; otherwise the caller goes without a socket.
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

uid_t peerUser(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  // Unreadable credentials give the all-ones uid, which service compares with geteuid like any
  // other.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return ~uid_t{0};
  return credentials.uid;
}

}  // namespace

InstanceRequest ParseInstanceRequest(std::string_view bytes) {
  if (bytes == kForward) return InstanceRequest::Forward;
  // "" and "forw" are Incomplete, "forward\n" is Forward, and "forwards" or "forward\nx" are
  // Invalid. The empty start is what makes service read.
  if (bytes.size() < kForward.size() && kForward.substr(0, bytes.size()) == bytes)
    return InstanceRequest::Incomplete;
  return InstanceRequest::Invalid;
}

std::string InstanceChannel::privateFolder() {
  // XDG_RUNTIME_DIR is used only when it is an absolute path; otherwise the fallback under /tmp is
  // named by the effective uid.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    const std::string folder = std::string(runtime) + "/quillby";
    if (usableFolder(folder)) return folder;
  }
  const std::string folder = "/tmp/quillby-" + std::to_string(geteuid());
  return usableFolder(folder) ? folder : std::string();
}

InstanceChannel::~InstanceChannel() {
  while (!peers_.empty()) drop(peers_.size() - 1);
  if (listenFd_ >= 0) close(listenFd_);
  if (lockFd_ >= 0) close(lockFd_);  // the lock goes with it
}

bool InstanceChannel::claim(const std::string& name) {
  // A second claim by the owner succeeds without repeating the work.
  if (lockFd_ >= 0) return true;
  const std::string folder = privateFolder();
  if (folder.empty()) {
    std::fprintf(stderr,
                 "quillby: no private folder for the single-instance check; running anyway\n");
    return true;
  }
  const std::string base = folder + "/" + baseName(name);
  const int lock = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return true;  // no way to see others: run anyway
  // EWOULDBLOCK means another process holds the lock, so claim returns false. Any other failure
  // lets this copy run.
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const bool heldByOther = errno == EWOULDBLOCK;
    close(lock);
    return !heldByOther;
  }
  lockFd_ = lock;
  // Under the lock, a socket file left by a copy that crashed can go safely.
  const std::string path = base + ".sock";
  sockaddr_un address;
  if (!socketAddress(path, &address)) return true;
  // bind fails on a path that already exists, so a leftover socket file would stop the listener.
  unlink(path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  // On failure the lock stays held: this copy remains the only one, but cannot be reached.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return true;
  }
  listenFd_ = fd;
  return true;
}

bool InstanceChannel::forward(const std::string& name) {
  const std::string folder = privateFolder();
  sockaddr_un address;
  if (folder.empty() || !socketAddress(folder + "/" + baseName(name) + ".sock", &address))
    return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool sent = false;
  // The connect is non-blocking. MSG_NOSIGNAL turns a peer that has gone into an error instead of
  // a signal. Success needs all eight bytes in one send.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    sent = send(fd, kForward.data(), kForward.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(kForward.size());
  close(fd);
  return sent;
}

std::vector<pollfd> InstanceChannel::descriptors() const {
  std::vector<pollfd> fds;
  // The listener comes first, then the peers in order.
  if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
  for (const Peer& p : peers_) fds.push_back({p.fd, POLLIN, 0});
  return fds;
}

int InstanceChannel::waitLimitMs(long long nowMs) const {
  // -1, meaning no limit for poll, when there are no peers. Otherwise it is the least time any
  // peer has left, never below 0.
  long long limit = -1;
  for (const Peer& p : peers_) {
    const long long left = std::max(0LL, p.since + kSilentPeerMs - nowMs);
    if (limit < 0 || left < limit) limit = left;
  }
  return static_cast<int>(limit);
}

void InstanceChannel::drop(std::size_t index) {
  close(peers_[index].fd);
  // Erasing shifts later peers down one place.
  peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool InstanceChannel::service(long long nowMs) {
  if (listenFd_ < 0) return false;
  for (;;) {
    // Accepting goes on until accept4 fails, which the non-blocking socket does once none are
    // waiting.
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) break;
    if (peerUser(client) != geteuid()) {
      close(client);
      continue;
    }
    // At the cap, the oldest peer is dropped to make room for the new one.
    if (peers_.size() >= kMaxPeers) drop(0);  // the oldest has had the longest to speak
    peers_.push_back({client, nowMs, {}});
  }
  bool requested = false;
  // Walking backwards means drop(i) shifts only peers already visited.
  for (std::size_t i = peers_.size(); i-- > 0;) {
    Peer& p = peers_[i];
    // Read what is there, never wait for more; a request can only be so long.
    InstanceRequest request = ParseInstanceRequest(p.received);
    bool closed = false;
    while (request == InstanceRequest::Incomplete) {
      char buffer[16];
      const ssize_t n = recv(p.fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        // EAGAIN, EWOULDBLOCK or EINTR mean nothing has come yet and the peer stays. End of stream
        // or any other error counts as closed.
        closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        break;
      }
      p.received.append(buffer, static_cast<std::size_t>(n));
      request = ParseInstanceRequest(p.received);
    }
    if (request == InstanceRequest::Forward) requested = true;
    // A peer stays only while its request is still incomplete, its socket open, and kSilentPeerMs
    // has not passed since it was accepted.
    if (request != InstanceRequest::Incomplete || closed || nowMs - p.since >= kSilentPeerMs)
      drop(i);
  }
  return requested;
}

}  // namespace plat
