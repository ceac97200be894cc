#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "res/res_path.h"
#include "rsc/rsc_writer.h"

// One resource of a test library, named by its type tag and number.
inline rsc::Resource LibraryResource(const char* type, int id, std::vector<std::uint8_t> data) {
  rsc::Resource r;
  r.typeName = type;
  r.id = id;
  r.data = std::move(data);
  return r;
}

// A fresh folder named after the running test (tests run in parallel processes), which is the
// game's resource path while it lives.
class ResourceFolder {
 public:
  explicit ResourceFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedPath_(gResPath) {
    std::filesystem::create_directories(path_);
    gResPath = path_.string() + "/";
  }
  ~ResourceFolder() {
    gResPath = savedPath_;
    std::filesystem::remove_all(path_);
  }
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  ::testing::AssertionResult write(const rsc::Library& library, const std::string& name) const {
    std::string error;
    if (rsc::WriteFile(library, (path_ / name).string(), &error))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
  }

 private:
  std::filesystem::path path_;
  std::string savedPath_;
};
