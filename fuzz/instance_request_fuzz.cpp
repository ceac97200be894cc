// What another local process may send to the single-instance channel: any bytes, in two pieces (the
// first byte says where the cut is), read by the running copy's channel through a real socket.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/instance_channel.h"

namespace {

constexpr const char* kName = "Vop: fuzz";
plat::InstanceChannel* channel = nullptr;
std::string socketPath;

int connectPeer() {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) __builtin_trap();
  return fd;
}

void sendAll(int fd, std::string_view bytes) {
  // The channel may have hung up already (it answers as soon as it has decided).
  if (!bytes.empty()) (void)send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/qb-fuzz-channel-XXXXXX";
  if (!mkdtemp(folder)) __builtin_trap();
  setenv("XDG_RUNTIME_DIR", folder, 1);
  channel = new plat::InstanceChannel;
  if (!channel->claim(kName)) __builtin_trap();
  for (const auto& entry : std::filesystem::directory_iterator(std::string(folder) + "/quillby"))
    if (entry.path().extension() == ".sock") socketPath = entry.path();
  if (socketPath.empty()) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = data[0] % (bytes.size() + 1);
  const std::string_view first = bytes.substr(0, cut), second = bytes.substr(cut);

  // The one request is exactly "forward\n"; everything else is refused or still incomplete.
  const plat::InstanceRequest whole = plat::ParseInstanceRequest(bytes);
  if ((whole == plat::InstanceRequest::Forward) != (bytes == "forward\n")) __builtin_trap();
  if (whole == plat::InstanceRequest::Incomplete &&
      std::string_view("forward\n").substr(0, bytes.size()) != bytes)
    __builtin_trap();

  const int peer = connectPeer();
  sendAll(peer, first);
  bool forward = channel->service(0);
  sendAll(peer, second);
  close(peer);
  forward = channel->service(0) || forward;
  // Asked forward exactly when the bytes up to the channel's decision were the request.
  const plat::InstanceRequest early = plat::ParseInstanceRequest(first);
  const bool expected = early == plat::InstanceRequest::Forward ||
                        (early == plat::InstanceRequest::Incomplete && bytes == "forward\n");
  if (forward != expected) __builtin_trap();
  // Nobody is left waiting: only the listening socket stays watched.
  if (channel->descriptors().size() != 1) __builtin_trap();
  return 0;
}
