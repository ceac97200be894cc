#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Command codes: the statement words' own codes and those the compiler makes.
enum YCMND : std::int32_t {
  kYEnd = 0,
  kYIf = 1,
  kYFor = 2,
  kYBreak = 3,
  kYProcedure = 4,
  kYContinue = 5,
  kYCall = 6,
  kYProcedureHeader = 7,
  kYLoopSetUp = 8,
  kYLoopIteration = 9,
  kYJumpIfFalse = 10,
  kYJump = 11,
  kYCheckCondition = 12,
  kYNoOperation = 13,
  kYSay = 14,
  kYReturn = 15,
  kYReturnFromInterrupt = 16,
  kYElse = 17,
  kYAssignment = 18,
  kYDrop = 19,
  kYRunTimeCall = 21,
  kYWait = 22,
  kYIdle = 23,
  kYSchedule = 24,
  kYExit = 25,
  kYSuspend = 26,
  kYResume = 27,
  kYPause = 28,
  kYDebug = 29,
  kYRead = 30,
  kYWrite = 31,
  kYOpen = 32,
  kYClose = 33,
  kYMenu = 34,
  kYSet = 35,
  kYGet = 36,
  kYYield = 37,
  kYRecord = 38,
  kYStop = 39,
  kYPlay = 40,
  kYSave = 41,
  kYThreadWord = 44,
  kYRelay = 45,
  kYQuit = 46
};

struct YCommand {
  std::int32_t op;
  std::int16_t arg;
};

// The statement words in table order.
struct YKeywordEntry {
  const char* word;
  YCMND code;
};
extern const YKeywordEntry YConstruct[32];

// A compiled script: commands (ended by a kYEnd record) and their parameter lists of store indices,
// each list ended by -1.
struct YProgram {
  static constexpr int kMaxCommands = 3000;
  static constexpr int kMaxParams = 8000;
  std::vector<YCommand> code;
  std::vector<std::int16_t> params;
  void clear() {
    code.clear();
    params.clear();
  }
  // The parameter entries of the list starting at start, up to its -1 (bounded by the array).
  int paramCount(int start) const;
};

// A code's trace name, or null when it has none.
const char* YTraceName(std::int32_t op);

// The precompiled form: the program and the variables of the store from index 3 on.
std::string YSaveProgram(const YProgram& program);
// Replaces program and the store from data; false (with a reason) when data is malformed.
bool YLoadProgram(const std::string& data, YProgram& program, std::string& reason);
