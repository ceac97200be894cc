#pragma once

#include <poll.h>

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What a later copy of the program may say: exactly "forward\n" (come to the front).
enum class InstanceRequest { Incomplete, Forward, Invalid };
InstanceRequest ParseInstanceRequest(std::string_view bytes);

// Single-instance detection between processes of one user. The first process holds a lock file and
// a socket in a folder only this user can reach ($XDG_RUNTIME_DIR/quillby, else
// /tmp/quillby-UID, mode 0700); a later one connects to the socket to ask it to come forward. The
// environment variable QUILLBY_INSTANCE_SCOPE separates independent groups (tests running side by
// side). Serving never blocks: a peer that says nothing is dropped after kSilentPeerMs.
class InstanceChannel {
 public:
  static constexpr long long kSilentPeerMs = 1000;
  static constexpr std::size_t kMaxPeers = 8;

  InstanceChannel() = default;
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;
  ~InstanceChannel();

  // False when another process of this user holds the name; true when this one does, or when no
  // private folder can be had (then the program runs alone, unguarded, and says so).
  bool claim(const std::string& name);
  static bool forward(const std::string& name);

  // The descriptors to watch for readability, and how long a wait on them may last before a silent
  // peer is due to be dropped (-1: no limit). nowMs is any steady clock in milliseconds.
  std::vector<pollfd> descriptors() const;
  int waitLimitMs(long long nowMs) const;
  // Accepts and reads what is there without waiting; true when a peer asked to come forward.
  bool service(long long nowMs);

  // The folder for the channel's files; empty when none is private to this user.
  static std::string privateFolder();

 private:
  struct Peer {
    int fd;
    long long since;
    std::string received;
  };
  void drop(std::size_t index);

  int lockFd_ = -1;
  int listenFd_ = -1;
  std::vector<Peer> peers_;
};

}  // namespace plat
