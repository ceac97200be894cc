// Saving the player file with 99 players: encoding, writing a new file, flushing it to the disk and
// renaming it over the old one (which is kept as the backup). Beside it, the same bytes written
// with no flush and no rename, the cost without the safety.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/score_keeping.h"

namespace {

constexpr int kPlayers = 99;

struct BenchFolder {
  BenchFolder()
      : path(std::filesystem::temp_directory_path() /
             ("qb-bench-save-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void BM_SavePlayerFile99(benchmark::State& state) {
  const BenchFolder folder;
  const std::string saved = gDataFileName;
  gDataFileName = (folder.path / "qb1.dat").string();
  {
    ScoreKeeping sk;
    for (int p = 0; p < kPlayers; ++p) {
      std::snprintf(sk.record(p).name, kNameSize, "player %d", p);
      sk.resetPlayerData(p + 1, p);
    }
    for (auto _ : state) benchmark::DoNotOptimize(sk.writeGameData());
  }
  gDataFileName = saved;
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kHeaderSize + kPlayers * kRecordSize));
}
BENCHMARK(BM_SavePlayerFile99)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteSameBytes(benchmark::State& state) {
  const BenchFolder folder;
  PlayerFile file;
  file.header.count = kPlayers;
  file.records.resize(kPlayers + 1);
  const std::string path = (folder.path / "plain.dat").string();
  for (auto _ : state) {
    const auto bytes = EncodePlayerFile(file);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kHeaderSize + kPlayers * kRecordSize));
}
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
