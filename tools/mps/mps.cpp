// mps: runs, compiles and lists scripts, for authors and tests.
//   mps run FILE [--max-ms MS] [--say-to-stdout]   run headless on the virtual clock
//   mps compile FILE OUT                           write the precompiled form
//   mps dump FILE                                  list the compiled commands
// Scripts run here can create "Echo" objects (echo_object.h) to try statements on objects.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/task.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "script/heap.h"
#include "script/program.h"
#include "script/thread.h"

namespace {

constexpr int kEnded = 0, kNotLoaded = 1, kUsage = 2, kTimeLimit = 3;

int usage() {
  std::fputs(
      "usage: mps run FILE [--max-ms MS] [--say-to-stdout]\n"
      "       mps compile FILE OUT\n"
      "       mps dump FILE\n",
      stderr);
  return kUsage;
}

bool startPlatform() {
  plat::Options options;
  options.headless = true;
  options.echoMessageBoxes = true;
  std::string error;
  if (!plat::Start(options, &error)) {
    std::fprintf(stderr, "mps: %s\n", error.c_str());
    return false;
  }
  plat::headless::SetAutoAdvance(false);
  return true;
}

// Program time that passes while a thread runs, as if at the 100,000 statements a second that the
// game's loop reaches: deterministic, so that a busy script still meets its time limit.
constexpr int kPassesPerMs = 100;

// Runs the scheduler as the game's loop would, letting the virtual clock jump to the next moment
// the scheduler has work whenever no thread can run.
int run(const char* file, long maxMs) {
  auto thread = std::make_unique<YThread>(file, 0);
  if (!thread->isLoaded()) return kNotLoaded;
  thread->setActive(1);
  thread->started();
  for (long pass = 1; thread->isLoaded(); ++pass) {
    const long now = static_cast<long>(plat::headless::Now());
    if (now >= maxMs) return kTimeLimit;
    YThread::schedulerPass();
    if (!YThread::task()) break;
    const long due = YThread::task()->nextDue();
    if (due > now) {
      plat::headless::SetTime(static_cast<std::uint32_t>(due < maxMs ? due : maxMs));
    } else if (pass % kPassesPerMs == 0) {
      plat::headless::Advance(1);
    }
  }
  return kEnded;
}

int compile(const char* file, const char* out) {
  YThread thread(file, 0);
  if (!thread.isLoaded()) return kNotLoaded;
  if (!thread.save(out, true)) {
    std::fprintf(stderr, "mps: cannot write %s\n", out);
    return kNotLoaded;
  }
  return kEnded;
}

std::string nameOf(int index) {
  const YVariable* v = YHeap::store()[index];
  return v && v->name ? *v->name : "#" + std::to_string(index);
}

int dump(const char* file) {
  YThread thread(file, 0);
  if (!thread.isLoaded()) return kNotLoaded;
  const YProgram& program = thread.program();
  for (std::size_t i = 0; i < program.code.size(); ++i) {
    const YCommand& c = program.code[i];
    const char* name = YTraceName(c.op);
    std::printf("%4zu  %2d %-22s", i, c.op,
                name            ? name
                : c.op == kYEnd ? "end"
                : c.op == 10    ? "jump if false"
                                : "no operation");
    if (c.op == kYJump || c.op == kYJumpIfFalse) {
      std::printf(" -> %d\n", c.arg);
      continue;
    }
    if (c.op == kYEnd || c.op == kYNoOperation || c.op == kYReturn) {
      std::printf("\n");
      continue;
    }
    for (int at = c.arg; at >= 0 && at < static_cast<int>(program.params.size()) &&
                         program.params[static_cast<std::size_t>(at)] != -1;
         ++at)
      std::printf(" [%s]", nameOf(program.params[static_cast<std::size_t>(at)]).c_str());
    std::printf("\n");
  }
  for (const std::string& name : YHeap::store().procedureNames())
    std::printf("procedure %s at %s\n", name.c_str(), YHeap::store()[name.c_str()].c_str() + 1);
  return kEnded;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  long maxMs = 60000;
  bool sayToStdout = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--max-ms") == 0 && i + 1 < argc) {
      char* end = nullptr;
      maxMs = std::strtol(argv[++i], &end, 10);
      if (*end || maxMs < 0) return usage();
    } else if (std::strcmp(argv[i], "--say-to-stdout") == 0) {
      sayToStdout = true;
    } else if (command != "compile" || i != 3) {
      return usage();
    }
  }
  if (command != "run" && command != "compile" && command != "dump") return usage();
  if (command == "compile" && argc < 4) return usage();
  if (!startPlatform()) return kNotLoaded;
  if (sayToStdout)
    YSetSaySink([](const char* line) {
      std::printf("%s\n", line);
      std::fflush(stdout);
    });
  int status = kUsage;
  if (command == "run") status = run(argv[2], maxMs);
  if (command == "compile") status = compile(argv[2], argv[3]);
  if (command == "dump") status = dump(argv[2]);
  plat::Stop();
  return status;
}
