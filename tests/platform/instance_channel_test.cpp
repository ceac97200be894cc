/*
 * Tests a single-instance channel: the first start claims a name and listens on a Unix socket kept
 * under XDG_RUNTIME_DIR/quillby, and a later start forwards a request to it instead of running.
 * Before each test the fixture points XDG_RUNTIME_DIR at a fresh temporary folder and clears
 * QUILLBY_INSTANCE_SCOPE, so every test begins with nobody holding any name. The holder is driven
 * by calling service with a time in milliseconds and checking whether it reports a forward
 * request. Raw peers made with connectTo stand in for silent, piecemeal or malformed clients, and
 * the parse test fixes the exact bytes that count as a request.
 */
#include "platform/instance_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using plat::InstanceChannel;
using plat::InstanceRequest;
using plat::ParseInstanceRequest;

// The name holds spaces, a colon and dots; no test builds the socket path from it, and socketPath
// finds the file by its extension instead.
constexpr const char* kName = "Vop: test 1.0";

// Each test gets its own runtime folder, as a desktop session gives one to each user.
class InstanceChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X characters in place, so the pattern must be a writable array;
    // runtime_ then copies the finished path.
    char pattern[] = "/tmp/qb-channel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    runtime_ = pattern;
    // Overwriting matters: without it a real session's runtime folder would be used and shared
    // with any running copy.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    // A scope left in the environment would move every claim elsewhere; ScopesAndNamesAreSeparate
    // shows that a scope keeps claims apart.
    unsetenv("QUILLBY_INSTANCE_SCOPE");
  }
  void TearDown() override {
    unsetenv("XDG_RUNTIME_DIR");
    // This also removes any socket file a test left behind.
    std::filesystem::remove_all(runtime_);
  }

  std::string socketPath() const {
    // Returns the first .sock file in the channel's folder, or an empty string when there is none;
    // the iterator throws if the folder does not exist yet.
    for (const auto& entry : std::filesystem::directory_iterator(runtime_ + "/quillby"))
      if (entry.path().extension() == ".sock") return entry.path();
    return {};
  }
  // A peer that connects to the running copy and says what it is told to, or nothing.
  int connectPeer() const { return connectTo(socketPath()); }
  // Returns a connected stream socket, or -1 after closing it when connect fails, as it must when
  // the folder shuts this user out.
  static int connectTo(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short of the end, and the zeroed address supplies the terminator; a
    // longer path would be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }

  std::string runtime_;
};

// Exactly one "forward\n" is Forward, and any proper prefix of it, the empty string included, is
// Incomplete. Anything else is Invalid, whether that is a second request, a carriage return, other
// letter case or bytes after the word.
TEST(InstanceRequestParse, OnlyTheOneKnownRequestIsAccepted) {
  const struct {
    const char* bytes;
    InstanceRequest expected;
  } cases[] = {
      {"forward\n", InstanceRequest::Forward},
      {"", InstanceRequest::Incomplete},
      {"forw", InstanceRequest::Incomplete},
      {"forward", InstanceRequest::Incomplete},
      {"forward\nforward\n", InstanceRequest::Invalid},
      {"forward\r\n", InstanceRequest::Invalid},
      {"FORWARD\n", InstanceRequest::Invalid},
      {"quit\n", InstanceRequest::Invalid},
      {"forwardx", InstanceRequest::Invalid},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInstanceRequest(c.bytes), c.expected) << c.bytes;
}

TEST_F(InstanceChannelTest, TheFirstHolderIsAskedForwardByALaterStart) {
  // forward reports false when no process holds the name.
  EXPECT_FALSE(InstanceChannel::forward(kName));  // nobody holds it yet
  InstanceChannel first;
  ASSERT_TRUE(first.claim(kName));
  // With no peer connected, service returns false at once.
  EXPECT_FALSE(first.service(0));
  InstanceChannel second;
  // A second claim fails while the first holder is alive.
  EXPECT_FALSE(second.claim(kName));
  EXPECT_TRUE(InstanceChannel::forward(kName));
  // The request is reported once: the next call finds nothing more to act on.
  EXPECT_TRUE(first.service(0));
  EXPECT_FALSE(first.service(0));
  // The files live in a folder closed to everyone else.
  struct stat info;
  ASSERT_EQ(stat((runtime_ + "/quillby").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(InstanceChannelTest, ScopesAndNamesAreSeparate) {
  InstanceChannel first;
  ASSERT_TRUE(first.claim(kName));
  InstanceChannel otherName;
  EXPECT_TRUE(otherName.claim("Vop: another 2.0"));
  setenv("QUILLBY_INSTANCE_SCOPE", "side-by-side", 1);
  InstanceChannel otherScope;
  EXPECT_TRUE(otherScope.claim(kName));
  unsetenv("QUILLBY_INSTANCE_SCOPE");
}

TEST_F(InstanceChannelTest, ASocketLeftByACrashedCopyDoesNotStopTheNextStart) {
  {
    // Destroying the holder gives up the claim as a process exit would, while the socket file
    // stays on disk.
    InstanceChannel crashed;
    ASSERT_TRUE(crashed.claim(kName));
  }
  // The lock went with the process; its socket file may stay behind.
  ASSERT_FALSE(socketPath().empty());
  InstanceChannel next;
  // The next claim must succeed over the leftover file and must also listen, or the forward below
  // could not reach it.
  ASSERT_TRUE(next.claim(kName));
  EXPECT_TRUE(InstanceChannel::forward(kName));
  EXPECT_TRUE(next.service(0));
}

TEST_F(InstanceChannelTest, ASilentPeerNeitherBlocksNorKeepsOthersOut) {
  InstanceChannel channel;
  ASSERT_TRUE(channel.claim(kName));
  const int silent = connectPeer();
  ASSERT_GE(silent, 0);
  EXPECT_FALSE(channel.service(0));  // returns at once with nothing to act on
  // The listener plus the accepted silent peer.
  EXPECT_EQ(channel.descriptors().size(), 2u);
  // The peer was accepted at time 0, so at 400 ms it has kSilentPeerMs - 400 ms left before it is
  // dropped.
  EXPECT_EQ(channel.waitLimitMs(400), static_cast<int>(InstanceChannel::kSilentPeerMs - 400));
  EXPECT_TRUE(InstanceChannel::forward(kName));
  // The silent peer does not hold up a real request that arrives while it is still connected.
  EXPECT_TRUE(channel.service(500));
  // At kSilentPeerMs the peer accepted at 0 has used up its time and is closed.
  channel.service(InstanceChannel::kSilentPeerMs);
  EXPECT_EQ(channel.descriptors().size(), 1u);  // only the listener is left
  // With only the listener left there is no deadline, and -1 asks the caller to wait without
  // limit.
  EXPECT_EQ(channel.waitLimitMs(2000), -1);
  close(silent);
}

// Whatever a peer sends, once it has closed and been serviced only the listener descriptor may
// remain.
TEST_F(InstanceChannelTest, MalformedOrPiecemealRequests) {
  InstanceChannel channel;
  ASSERT_TRUE(channel.claim(kName));
  const struct {
    const char* first;
    const char* second;
    bool forward;
  } cases[] = {
      {"forw", "ard\n", true},      // arrives in two pieces
      {"forward\n", "", true},      // the usual request
      {"quit\n", "", false},        // a request it does not know
      {"forward", "", false},       // cut short by the peer closing
      {"forward\nxyz", "", false},  // more than the one request
  };
  for (const auto& c : cases) {
    const int peer = connectPeer();
    ASSERT_GE(peer, 0);
    ASSERT_EQ(write(peer, c.first, std::strlen(c.first)),
              static_cast<ssize_t>(std::strlen(c.first)));
    // The first call accepts the peer and reads whatever has arrived, since a request may be
    // complete already.
    bool forward = channel.service(0);
    if (*c.second) {
      ASSERT_EQ(write(peer, c.second, std::strlen(c.second)),
                static_cast<ssize_t>(std::strlen(c.second)));
    }
    close(peer);
    // The second call reads the rest or the close; a request counts if either call reports it.
    forward = channel.service(0) || forward;
    EXPECT_EQ(forward, c.forward) << c.first << c.second;
    EXPECT_EQ(channel.descriptors().size(), 1u) << c.first << c.second;
  }
}

TEST_F(InstanceChannelTest, AFolderOthersCanReachIsNotUsed) {
  // mkdir applies the umask, so chmod sets the open mode exactly.
  ASSERT_EQ(mkdir((runtime_ + "/quillby").c_str(), 0777), 0);
  chmod((runtime_ + "/quillby").c_str(), 0777);
  // An open folder under that path must not be the one used.
  EXPECT_NE(InstanceChannel::privateFolder(), runtime_ + "/quillby");
}

TEST_F(InstanceChannelTest, AnotherUserCannotReachTheChannel) {
  // Switching to another user id needs root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Only the channel's own folder keeps the other user out, not the one above it.
  chmod(runtime_.c_str(), 0711);
  InstanceChannel channel;
  ASSERT_TRUE(channel.claim(kName));
  const std::string path = socketPath();
  const pid_t child = fork();
  if (child == 0) {
    // Exit code 2 means the switch failed, 1 means the connection succeeded, and 0 means it was
    // refused, so only 0 passes below.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int peer = connectTo(path);
    if (peer >= 0) {
      const ssize_t n = write(peer, "forward\n", 8);
      (void)n;
      close(peer);
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user could connect";
  // Nothing from the other user reached the holder.
  EXPECT_FALSE(channel.service(0));
}

}  // namespace
