#pragma once

#include <string>

namespace plat {

// Single-instance detection between processes of one user: the first process holds a named local
// socket; a later one connects to it to ask it to come forward. The environment variable
// QUILLBY_INSTANCE_SCOPE separates independent groups (tests running side by side).
class InstanceChannel {
 public:
  InstanceChannel() = default;
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;
  ~InstanceChannel();

  bool claim(const std::string& name);
  static bool forward(const std::string& name);
  // Accepts waiting requests; true when at least one asked this process to come forward.
  bool takeRequests();

 private:
  int fd_ = -1;
};

}  // namespace plat
