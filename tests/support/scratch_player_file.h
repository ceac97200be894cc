#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/score_keeping.h"

// A scratch folder, named after the running test, that holds the player file for as long as the
// test runs; the game's own file name comes back afterwards.
class ScratchPlayerFile {
 public:
  explicit ScratchPlayerFile(const std::string& prefix)
      : folder(std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedName_(gDataFileName) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    gDataFileName = (folder / "qb1.dat").string();
  }
  ~ScratchPlayerFile() {
    gDataFileName = savedName_;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  ScratchPlayerFile(const ScratchPlayerFile&) = delete;
  ScratchPlayerFile& operator=(const ScratchPlayerFile&) = delete;

  const std::filesystem::path folder;

 private:
  std::string savedName_;
};
