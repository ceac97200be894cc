// The script language: compiling a large script, and statements per second of running ones, one
// statement per scheduler pass as the game runs them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "headless_platform.h"
#include "platform/headless.h"
#include "script/compiler.h"
#include "script/heap.h"
#include "script/scriptable.h"
#include "script/thread.h"

namespace {

// About 60 KB of the statements a screen script is made of.
std::string largeScript() {
  std::string text;
  int k = 0;
  while (text.size() < 60 * 1024 - 200) {
    const std::string n = std::to_string(k++);
    text += "; step " + n +
            " adds the child's answers to the running totals of this screen and keeps the best one "
            "for the score board\r";
    text += "procedure step" + n + " a" + n + " b" + n + "\r[\r";
    text += "total" + n + "=a" + n + "*3+b" + n + "\\2-offset\r";
    text += "if total" + n + ">limit" + n + "\r[\rsay \"the total went over its limit\" total" + n +
            "\r]\r";
    text += "else\r[\rlist" + n + ".i=total" + n + "\r]\r";
    text += "for i 1 10\rcount" + n + "=count" + n + "+i\r";
    text += "]\r";
  }
  return text;
}

void BM_ScriptCompile60KB(benchmark::State& state) {
  HeadlessPlatform platform;
  const std::string text = largeScript();
  for (auto _ : state) {
    YHeap::store().kill();
    YHeap::store().init();
    YProgram program;
    YCompiler compiler;
    if (!compiler.compileText(text, "large.mps", program)) state.SkipWithError("did not compile");
    benchmark::DoNotOptimize(program.code.data());
  }
  YHeap::store().kill();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ScriptCompile60KB)->Unit(benchmark::kMillisecond);

// A scriptable object with one number property, as widgets have.
class Gauge : public OMScriptableObject {
 public:
  OMScriptableObject* copy() const override { return new Gauge; }
  void sobAssignProperties() override {
    const OMLinkToObj<Gauge> set(this, &Gauge::setLevel);
    sobAddDataProperty("level", &set, nullptr);
  }
  void setLevel(const void* text) { level = std::atoi(static_cast<const char*>(text)); }
  int level = 0;
};
OMSR gaugeRecord("BenchGauge", [] { return static_cast<OMScriptableObject*>(new Gauge); });

// Runs a script that never ends for the benchmark's iterations, one scheduler pass each.
void runStatements(benchmark::State& state, const std::string& text) {
  HeadlessPlatform platform;
  const auto file = std::filesystem::temp_directory_path() / "qb-bench-script.mps";
  std::ofstream(file, std::ios::binary) << text;
  auto thread = std::make_unique<YThread>(file.c_str(), 0);
  if (!thread->isLoaded()) {
    state.SkipWithError("did not compile");
    return;
  }
  thread->setActive(1);
  for (auto _ : state) YThread::schedulerPass();
  if (state.iterations() > 100 && YHeap::store()["n"] == "0")
    state.SkipWithError("the script did not run");
  state.SetItemsProcessed(state.iterations());  // one statement a pass
  thread.reset();
  std::filesystem::remove(file);
}

void BM_ScriptCountingLoop(benchmark::State& state) {
  runStatements(state, "n=0\rfor\r[\rn=n+1\r]\r");
}
BENCHMARK(BM_ScriptCountingLoop);

void BM_ScriptProcedureAndProperty(benchmark::State& state) {
  runStatements(state,
                "g=BenchGauge\rn=0\rprocedure bump v\r[\rset g level v\r]\r"
                "for\r[\rn=n+1\rcall bump n\r]\r");
}
BENCHMARK(BM_ScriptProcedureAndProperty);

}  // namespace
