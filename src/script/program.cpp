/*
 * Holds the keyword table, the trace names of command codes and the binary form of a compiled
 * program. YSaveProgram writes a marker byte 1, the commands without their closing end record, the
 * flat parameter list and the whole variable store, all little-endian. YLoadProgram reads the same
 * layout and checks every count, code, parameter index and jump target before it replaces the
 * store. Arguments and parameters are store indexes, so variables must come back in their saved
 * order.
 */
#include "script/program.h"

#include <memory>

#include "script/heap.h"

// YTraceName also searches this table to name codes, which lets YLoadProgram accept them.
const YKeywordEntry YConstruct[32] = {
    {"if", kYIf},
    {"else", kYElse},
    {"call", kYCall},
    {"for", kYFor},
    {"procedure", kYProcedure},
    {"break", kYBreak},
    {"continue", kYContinue},
    {"yield", kYYield},
    {"play", kYPlay},
    {"set", kYSet},
    {"get", kYGet},
    {"suspend", kYSuspend},
    {"resume", kYResume},
    {"drop", kYDrop},
    {"schedule", kYSchedule},
    {"idle", kYIdle},
    {"wait", kYWait},
    {"pause", kYPause},
    {"open", kYOpen},
    {"close", kYClose},
    {"read", kYRead},
    {"write", kYWrite},
    {"record", kYRecord},
    {"stop", kYStop},
    {"save", kYSave},
    {"relay", kYRelay},
    {"thread", kYThreadWord},
    {"say", kYSay},
    {"exit", kYExit},
    {"menu", kYMenu},
    {"debug", kYDebug},
    {"quit", kYQuit},
};

// params holds lists end to end, each ended by -1, and the count runs to that -1 or to the end.
// With [5, 7, -1, 9, -1], start 0 gives 2 and start 3 gives 1.
int YProgram::paramCount(int start) const {
  if (start < 0) return 0;
  int n = 0;
  const int size = static_cast<int>(params.size());
  while (start + n < size && params[static_cast<std::size_t>(start + n)] != -1) ++n;
  return n;
}

const char* YTraceName(std::int32_t op) {
  switch (op) {
    case kYProcedureHeader:
      return "procedure header";
    case kYLoopSetUp:
      return "for";
    case kYLoopIteration:
      return "loop iteration";
    case kYJump:
      return "jumping";
    case kYCheckCondition:
      return "check condition";
    case kYReturn:
      return "return from procedure";
    case kYReturnFromInterrupt:
      return "return from interrupt";
    case kYAssignment:
      return "assignment";
    case kYRunTimeCall:
      return "run-time call";
    default:
      break;
  }
  // Codes with neither an internal name nor a keyword give null.
  for (const YKeywordEntry& k : YConstruct)
    if (k.code == op) return k.word;
  return nullptr;
}

namespace {

// Little-endian, matching Reader: each command takes three bytes, the op and then the argument's
// low byte first.
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& out, std::int16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

struct Reader {
  const std::string& data;
  std::size_t pos = 0;
  bool u32(std::uint32_t& v) {
    // pos only ever advances after such a check, so it never passes the size and the subtraction
    // cannot wrap.
    if (data.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
    pos += 4;
    return true;
  }
  bool i16(std::int16_t& v) {
    if (data.size() - pos < 2) return false;
    v = static_cast<std::int16_t>(static_cast<unsigned char>(data[pos]) |
                                  (static_cast<unsigned char>(data[pos + 1]) << 8));
    pos += 2;
    return true;
  }
  bool u8(std::uint8_t& v) {
    if (pos >= data.size()) return false;
    v = static_cast<std::uint8_t>(data[pos++]);
    return true;
  }
};

// Accepted when nonzero, at most kYQuit and either named by YTraceName or one of the two unnamed
// codes.
bool knownCode(std::uint8_t op) {
  if (op == 0 || op > kYQuit) return false;
  return YTraceName(op) != nullptr || op == kYJumpIfFalse || op == kYNoOperation;
}

}  // namespace

std::string YSaveProgram(const YProgram& program) {
  std::string out(1, '\x01');
  // The end record is implied.
  const std::size_t n = program.code.empty() ? 0 : program.code.size() - 1;
  put32(out, static_cast<std::uint32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    out += static_cast<char>(program.code[i].op);
    put16(out, program.code[i].arg);
  }
  put32(out, static_cast<std::uint32_t>(program.params.size()));
  for (std::int16_t p : program.params) put16(out, p);
  const YHeap& heap = YHeap::store();
  // The count includes the three predefined variables that heap.save() skips.
  put32(out, static_cast<std::uint32_t>(heap.used()));
  heap.save(out);
  return out;
}

bool YLoadProgram(const std::string& data, YProgram& program, std::string& reason) {
  Reader in{data};
  std::uint8_t marker = 0;
  std::uint32_t n = 0, m = 0, v = 0;
  program.clear();
  if (!in.u8(marker) || marker != 1 || !in.u32(n)) {
    reason = "not a precompiled script";
    return false;
  }
  // One slot stays free for the end record appended after the loop.
  if (n > YProgram::kMaxCommands - 1) {
    reason = "too many commands";
    return false;
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t op;
    std::int16_t arg;
    if (!in.u8(op) || !in.i16(arg)) {
      reason = "the commands are cut short";
      return false;
    }
    if (!knownCode(op)) {
      reason = "unknown command " + std::to_string(op);
      return false;
    }
    program.code.push_back({op, arg});
  }
  program.code.push_back({kYEnd, 0});
  if (!in.u32(m) || m > YProgram::kMaxParams) {
    reason = "bad parameter count";
    return false;
  }
  for (std::uint32_t i = 0; i < m; ++i) {
    std::int16_t p;
    if (!in.i16(p)) {
      reason = "the parameters are cut short";
      return false;
    }
    program.params.push_back(p);
  }
  // At least the three predefined variables.
  if (!in.u32(v) || v < 3 || v > YHeap::kMaxVariables) {
    reason = "bad variable count";
    return false;
  }
  // -1 ends a parameter list; any other entry must index a variable that will exist once loading
  // is done.
  for (std::int16_t p : program.params)
    if (p < -1 || p >= static_cast<std::int64_t>(v)) {
      reason = "a parameter names no variable";
      return false;
    }
  // Jumps must land inside the program; other arguments start a parameter list or are unused.
  for (const YCommand& c : program.code) {
    const bool isJump = c.op == kYJump || c.op == kYJumpIfFalse;
    // The appended end record's index is a valid target.
    if (isJump && (c.arg < 0 || c.arg >= static_cast<int>(program.code.size()))) {
      reason = "a jump leaves the program";
      return false;
    }
  }
  // Every check above fails before the store is touched. From here, a damaged variable resets the
  // store to the predefined three and empties the program.
  YHeap& heap = YHeap::store();
  heap.kill();
  heap.init();
  // Appending in saved order keeps each variable at the index that the saved commands and
  // parameters use.
  for (std::uint32_t i = 3; i < v; ++i) {
    auto var = std::make_unique<YVariable>();
    if (!var->readFrom(data, in.pos)) {
      reason = "variable " + std::to_string(i) + " is damaged";
      heap.kill();
      heap.init();
      program.clear();
      return false;
    }
    heap.append(std::move(var));
  }
  return true;
}
