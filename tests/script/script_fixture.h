#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "script/heap.h"
#include "script/thread.h"
#include "support/headless.h"

// Scripts run headless in a scratch folder of their own, their say lines collected.
class ScriptTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    plat::headless::SetAutoAdvance(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("qb-script-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    said().clear();
    YSetSaySink([](const char* line) { said().push_back(line); });
  }
  void TearDown() override {
    threads_.clear();
    YSetSaySink(nullptr);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    HeadlessTest::TearDown();
  }

  static std::vector<std::string>& said() {
    static std::vector<std::string> lines;
    return lines;
  }

  static void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }

  // Compiles text as the script name and makes the thread run; null when it did not load.
  YThread* start(const std::string& text, const std::string& name = "test.mps") {
    writeFile(name, text);
    auto thread = std::make_unique<YThread>(name.c_str(), 0);
    if (!thread->isLoaded()) return nullptr;
    thread->setActive(1);
    thread->started();
    threads_.push_back(std::move(thread));
    return threads_.back().get();
  }

  // Scheduler passes until the script ends or the limit; returns the passes run.
  static int runToEnd(YThread* t, int limit = 100000) {
    int passes = 0;
    while (t->isLoaded() && passes < limit) {
      YThread::schedulerPass();
      ++passes;
    }
    return passes;
  }
  static void passes(int n) {
    for (int i = 0; i < n; ++i) YThread::schedulerPass();
  }
  static void advance(unsigned ms) { plat::headless::Advance(ms); }

  static std::string value(const char* name) { return YHeap::store()[name]; }

  std::vector<std::unique_ptr<YThread>> threads_;

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};
