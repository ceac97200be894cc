#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/score_keeping.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPlayers = 99;

// Save number n gives every field of every record a value made from n, so a file mixed from two
// saves, or cut short, cannot pass for a whole one.
void fillSave(ScoreKeeping& sk, int n) {
  for (int p = 0; p < kPlayers; ++p) {
    PlayerRecord& r = sk.record(p);
    std::snprintf(r.name, sizeof r.name, "save %d player %d", n, p);
    for (int a = 0; a < kActivities; ++a) {
      r.activities[a].level = n % LevelsOf(a);
      for (int l = 0; l < kMaxLevels; ++l) r.activities[a].scores[l] = n % 16;
    }
    r.category = n % kCategories;
  }
}

// The save number of a whole, consistent file; -1 for anything else.
int saveNumber(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const PlayerFile f = DecodePlayerFile(bytes.data(), bytes.size());
  if (!f.damage.empty() || f.header.count != kPlayers) return -1;
  int n = -1;
  if (std::sscanf(f.records[0].name, "save %d", &n) != 1) return -1;
  for (int p = 0; p < kPlayers; ++p) {
    const PlayerRecord& r = f.records[static_cast<std::size_t>(p)];
    char want[kNameSize];
    std::snprintf(want, sizeof want, "save %d player %d", n, p);
    if (std::strcmp(r.name, want) != 0 || r.category != n % kCategories) return -1;
    for (int a = 0; a < kActivities; ++a) {
      if (r.activities[a].level != n % LevelsOf(a)) return -1;
      for (int l = 0; l < LevelsOf(a); ++l)
        if (r.activities[a].scores[l] != n % 16) return -1;
    }
  }
  return n;
}

// A program killed at any moment while it saves leaves the old file or the new one, whole. The
// kills land at random real times, which is the point here, so this test waits for real.
TEST(SaveWhenKilled, TheFileThatRemainsIsAlwaysAWholeSave) {
  const fs::path folder = fs::temp_directory_path() / ("qb-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string savedName = gDataFileName;
  gDataFileName = (folder / "qb1.dat").string();
  {
    ScoreKeeping sk;
    sk.resetPlayerData(0, 0);
    // The roster grows to 99 players through the spare record, as sign-in does it.
    for (int p = 0; p < kPlayers; ++p) {
      std::strcpy(sk.record(p).name, "new");
      sk.resetPlayerData(p + 1, p);
    }
    fillSave(sk, 0);
    ASSERT_TRUE(sk.writeGameData());
  }
  ASSERT_EQ(saveNumber(folder / "qb1.dat"), 0);

  std::mt19937 random(20261213);
  int last = 0;
  int midSave = 0;
  for (int kill = 0; kill < 200; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      ScoreKeeping sk;
      const int from = saveNumber(gDataFileName);
      for (int n = from + 1;; ++n) {
        fillSave(sk, n);
        sk.writeGameData();
        if (n == from + 1) (void)!::write(ready[1], "x", 1);
      }
    }
    ::close(ready[1]);
    char byte;
    (void)!::read(ready[0], &byte, 1);  // one save is done: the next is under way
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended by itself";
    const int now = saveNumber(folder / "qb1.dat");
    ASSERT_GT(now, last) << "after kill " << kill << " the file is not a whole, newer save";
    const int backup = saveNumber(folder / "qb1.dat.bak");
    ASSERT_GE(backup, 0) << "after kill " << kill << " the backup is not whole";
    ASSERT_LE(backup, now);
    for (const auto& entry : fs::directory_iterator(folder))
      midSave += entry.path().filename().string().find(".tmp-") != std::string::npos;
    last = now;
  }
  gDataFileName = savedName;
  fs::remove_all(folder);
  // Most kills should land inside a save, leaving its unfinished temporary file behind.
  EXPECT_GT(midSave, 0);
  std::printf("200 kills, %d saves, %d of them cut off mid-way\n", last, midSave);
}

}  // namespace
