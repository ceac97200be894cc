/*
 * Compiles script text into a YProgram: commands, each an operation with a 16-bit argument, and a
 * params array of heap indices in which each parameter list ends with -1. doClause reads one
 * clause at a time from the innermost source on sources_, recursing into [ ] blocks, statement
 * bodies and included files. A control statement pushes the index of its first command onto
 * stack_. setJump pops it once the body is compiled, appends closing commands and patches
 * placeholder jump targets. fail keeps only the first error, which compileText shows before
 * emptying the program.
 */
#include "script/compiler.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/sys.h"
#include "platform/constants.h"
#include "platform/regular_file.h"
#include "script/expression.h"
#include "script/heap.h"

namespace {

// NUL is not blank, so skipping stops at the terminator; CR, tab, space and bytes of 127 and above
// are blank.
bool isBlank(unsigned char c) {
  return c != 0 && (c < '!' || c > '~');
}

// Each line end becomes a single CR, and a CR and a NUL are appended, so the last line is ended
// and scans can stop at NUL. For example, a CR LF b LF becomes a, CR, b, CR, CR, NUL.
std::string normalised(const std::string& raw) {
  std::string text;
  text.reserve(raw.size() + 2);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;  // CR LF is one end
    text += c == '\n' ? '\r' : c;
  }
  text += '\r';
  text += '\0';
  return text;
}

std::string canonical(const std::string& file) {
  std::error_code ec;
  const auto path = std::filesystem::weakly_canonical(file, ec);
  return ec ? file : path.string();
}

}  // namespace

int YMessage(const std::string& text) {
  return OMSysUserMessage(text.c_str(), static_cast<int>(plat::MB_OKCANCEL | plat::MB_TASKMODAL),
                          "Script");
}

bool YCompiler::readScript(const std::string& file, std::string& text) {
  const plat::ReadResult read =
      plat::ReadRegularFile(file, static_cast<std::size_t>(kMaxFileSize) - 1, &text);
  if (read == plat::ReadResult::kTooLarge) {
    YMessage("Script too long");
    return false;
  }
  if (read == plat::ReadResult::kNotRegular) {
    YMessage(file + " is not a plain file");
    return false;
  }
  if (read != plat::ReadResult::kRead) {
    YMessage("can't find " + file);
    return false;
  }
  return true;
}

bool YCompiler::compileFile(const std::string& file, YProgram& program) {
  std::string raw;
  if (!readScript(file, raw)) {
    // Set directly rather than through fail, since readScript has already shown its message.
    error_ = 7;
    return false;
  }
  return compileText(raw, file, program);
}

bool YCompiler::compileText(const std::string& raw, const std::string& file, YProgram& program) {
  program_ = &program;
  program.clear();
  sources_.clear();
  stack_.clear();
  error_ = 0;
  nesting_ = 0;
  failure_.clear();
  closedBlock_ = false;
  if (raw.size() >= static_cast<std::size_t>(kMaxFileSize)) {
    YMessage("Script too long");
    error_ = 7;
    return false;
  }
  sources_.push_back({file, normalised(raw), 0});
  // The three predefined variables are the first parameter entries.
  for (std::int16_t i = 0; i < 3; ++i) program.params.push_back(i);
  // doClause returns false at the end of the main source, on a top-level ], or after an error.
  while (doClause()) {
  }
  if (!error_ && closedBlock_) fail(7, "a ] closes no block");
  if (!error_ && !stack_.empty()) fail(7, "a statement is not finished");
  // break and continue keep -1 or -2 as their target until an enclosing for patches them, so a
  // negative target here had no loop.
  for (const YCommand& c : program.code)
    if (!error_ && c.op == kYJump && c.arg < 0) fail(7, "break or continue outside a loop");
  if (error_) {
    showFailure();
    program.clear();
    return false;
  }
  program.code.push_back({kYEnd, 0});
  program.code.shrink_to_fit();
  program.params.shrink_to_fit();
  return true;
}

void YCompiler::fail(int code, const std::string& reason) {
  if (error_) return;
  error_ = code;
  failure_ = reason;
}

void YCompiler::showFailure() {
  if (sources_.empty()) return;
  const std::string& t = text();
  // Lines are counted by CR in the source being read when the failure happened, which stays on
  // sources_ after an error.
  const std::size_t at = std::min(pos(), t.size());
  long line = 1;
  for (std::size_t i = 0; i < at; ++i)
    if (t[i] == '\r') ++line;
  // The window starts up to six characters before the position and spans at most 56 characters. At
  // position 20 it covers characters 14 to 69, cut at the NUL.
  const std::size_t from = at > 6 ? at - 6 : 0;
  std::string window = t.substr(from, std::min<std::size_t>(56, t.size() - from));
  if (const std::size_t nul = window.find('\0'); nul != std::string::npos) window.resize(nul);
  for (char& c : window)
    if (c == '\r') c = '\n';
  std::string message;
  if (!failure_.empty()) message = failure_ + "\n";
  message += sources_.back().file + " " + std::to_string(line) + ": " + window;
  failure_ = message;
  YMessage(message);
}

void YCompiler::skipBlanks(bool acrossLines) {
  const std::string& t = text();
  std::size_t& p = pos();
  while (p < t.size() && isBlank(static_cast<unsigned char>(t[p])) && (t[p] != '\r' || acrossLines))
    ++p;
}

// Returns the length of the word at p and leaves p after its separator. The separator is an
// unquoted space, a byte of 127 or above, or '=' when keepEquals is false. A control byte such as
// CR, tab or NUL ends the word without being consumed.
std::size_t YCompiler::advancePastSeparator(std::size_t& p, bool keepEquals) {
  const std::string& t = text();
  const std::size_t start = p;
  bool doubleQuoted = false, singleQuoted = false;
  while (p < t.size()) {
    const unsigned char c = static_cast<unsigned char>(t[p]);
    if (c == '"' && !singleQuoted) {
      doubleQuoted = !doubleQuoted;
    } else if (c == '\'' && !doubleQuoted) {
      singleQuoted = !singleQuoted;
    } else if (!doubleQuoted && !singleQuoted &&
               (c == ' ' || c >= 127 || (!keepEquals && c == '='))) {
      const std::size_t length = p - start;
      ++p;
      return length;
    } else if (c < ' ') {
      if (doubleQuoted || singleQuoted) {
        // A line end inside quotes means an unclosed quote; the message shows up to 24 characters
        // of the token.
        const std::size_t lineEnd = t.find_first_of(std::string("\r\0", 2), tokenStart_);
        const int shown = static_cast<int>(std::min<std::size_t>(lineEnd - tokenStart_, 24));
        char message[64];
        std::snprintf(message, sizeof message, "Unquote %.*s...", shown, t.c_str() + tokenStart_);
        YMessage(message);
        fail(6, "");
        return 0;
      }
      return p - start;
    }
    ++p;
  }
  return p - start;
}

void YCompiler::getToken(bool acrossLines) {
  tokenPos_ = pos();
  skipBlanks(acrossLines);
  const std::string& t = text();
  std::size_t& p = pos();
  tokenStart_ = p;
  tokenLength_ = 0;
  if (p >= t.size() || t[p] == '\0') return;
  const char c = t[p];
  // A comment runs to the line end and takes the CR with it; it comes back as a one-character
  // token at ';'.
  if (c == ';') {
    while (p < t.size() && t[p] != '\r' && t[p] != '\0') ++p;
    if (p < t.size() && t[p] == '\r') ++p;
    tokenLength_ = 1;
    return;
  }
  if (c == '\r' || c == '[' || c == ']') {
    ++p;
    tokenLength_ = 1;
    return;
  }
  tokenLength_ = advancePastSeparator(p, true);
}

bool YCompiler::include(const std::string& name) {
  if (static_cast<int>(sources_.size()) > kMaxIncludeDepth) {
    fail(7, "include is nested too deeply");
    return false;
  }
  // Any text may stand after include: a name too long for the system is simply not found.
  std::string file = name;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    const auto dir = std::filesystem::path(sources_.back().file).parent_path();
    if (!dir.empty() && std::filesystem::exists(dir / name, ec)) file = (dir / name).string();
  }
  const std::string me = canonical(file);
  for (const Source& s : sources_)
    if (canonical(s.file) == me) {
      fail(7, "include of " + name + " would include itself");
      return false;
    }
  std::string raw;
  if (!readScript(file, raw)) {
    fail(7, "");
    return false;
  }
  sources_.push_back({file, normalised(raw), 0});
  return true;
}

bool YCompiler::doClause() {
  if (error_) return false;
  getToken(true);
  if (error_) return false;
  const std::string& t = text();
  if (tokenLength_ == 0) {
    // The end of an included file resumes the includer on the line after its include; the end of
    // the main file ends compilation.
    if (sources_.size() == 1) return false;
    sources_.pop_back();
    return doClause();
  }
  // Matched as raw text with exactly one space after the word; the file name is the rest of the
  // line, trimmed.
  if (t.compare(tokenStart_, 8, "include ") == 0) {
    std::size_t end = tokenStart_ + 8;
    while (end < t.size() && t[end] != '\r' && t[end] != '\0') ++end;
    std::size_t from = tokenStart_ + 8;
    std::size_t to = end;
    while (from < to && isBlank(static_cast<unsigned char>(t[from]))) ++from;
    while (to > from && isBlank(static_cast<unsigned char>(t[to - 1]))) --to;
    const std::string name = t.substr(from, to - from);
    pos() = end < t.size() && t[end] == '\r' ? end + 1 : end;
    if (!include(name)) return false;
    return doClause();
  }
  const char first = t[tokenStart_];
  if (first == ';') return true;
  // A [ block is a run of clauses ended by ]. closedBlock_ tells that ending apart from the end of
  // the text, which also stops the loop.
  if (first == '[' && tokenLength_ == 1) {
    closedBlock_ = false;
    if (!enterNesting()) return false;
    while (doClause()) {
    }
    --nesting_;
    if (error_) return false;
    if (!closedBlock_) {
      fail(7, "a [ block is not closed");
      return false;
    }
    closedBlock_ = false;
    return true;
  }
  if (first == ']' && tokenLength_ == 1) {
    closedBlock_ = true;
    return false;
  }

  YHeap& heap = YHeap::store();
  std::size_t p = tokenStart_;
  const std::size_t length = advancePastSeparator(p, false);
  if (error_) return false;
  // The word is an assignment only when its separator was '=', which sits just before p: in "a=b"
  // the length is 1 and p points at b.
  if (length > 0 && p == tokenStart_ + length + 1 && t[p - 1] == '=') {
    const std::string name = t.substr(tokenStart_, length);
    pos() = p;
    if (t[p] == '[') {
      // name=[w1 w2 ...]: list elements made now.
      ++pos();
      const int base =
          heap.pile(name.data(), static_cast<int>(name.size()), static_cast<const char*>(nullptr));
      while (!error_) {
        skipBlanks(false);
        if (t[pos()] == '\r' || t[pos()] == '\0') break;
        std::size_t q = pos();
        std::size_t n = advancePastSeparator(q, true);
        std::string word = t.substr(pos(), n);
        pos() = q;
        if (!word.empty() && word.back() == ']') word.pop_back();
        if (word.empty()) continue;
        // Each element is a clone of the name's pile, set to a pile made from the word. A negative
        // index from either call is reported as too many variables.
        const int element = heap.clone(base);
        const int value = heap.pile(word.data(), static_cast<int>(word.size()),
                                    static_cast<const char*>(nullptr));
        if (element < 0 || value < 0) {
          fail(7, "too many variables");
          break;
        }
        heap[element]->set(*heap[value]);
      }
      if (t[pos()] == '\r') ++pos();
      return !error_;
    }
    bool reference = false;
    if (t[p] == '&') {
      ++pos();
      reference = true;
    }
    int code = 0;
    const int target = YAttach(name.data(), static_cast<int>(name.size()), code);
    if (target < 0) {
      fail(code ? code : 2, "");
      return false;
    }
    if (reference) heap[target]->binding = kYReference;
    // kYAssignment's argument is the index of its parameter run: the target first, then the
    // expression list ended by -1.
    const int start = static_cast<int>(program_->params.size());
    if (program_->params.size() >= static_cast<std::size_t>(YProgram::kMaxParams)) {
      fail(7, "too many parameters");
      return false;
    }
    program_->params.push_back(static_cast<std::int16_t>(target));
    doList();
    doCommand(kYAssignment, start);
    return !error_;
  }

  for (const YKeywordEntry& k : YConstruct) {
    const std::size_t n = std::strlen(k.word);
    if (t.compare(tokenStart_, n, k.word) != 0) continue;
    const unsigned char after = static_cast<unsigned char>(t[tokenStart_ + n]);
    // The keyword must end at a blank, control or non-ASCII byte, so a longer word that merely
    // starts with it falls through.
    if (!(after <= ' ' || after > '~')) continue;
    pos() = tokenStart_ + n;
    // The index of the statement's first command goes on stack_ so that setJump can finish the
    // statement once its body is compiled.
    push(static_cast<int>(program_->code.size()));
    const int start = static_cast<int>(program_->params.size());
    switch (k.code) {
      case kYIf:
        doCommand(kYCheckCondition, start);
        doCommand(kYJumpIfFalse, 0);
        doList();
        doBody();
        break;
      case kYFor:
        doCommand(kYLoopSetUp, start);
        doCommand(kYLoopIteration, start);
        doCommand(kYJumpIfFalse, 0);
        doList();
        doBody();
        break;
      case kYProcedure: {
        const int header = doCommand(kYProcedureHeader, start);
        doList();
        // The first word after the header names the procedure and is set to "+" and the header's
        // command index; a header at index 12 gives "+12".
        if (!error_ && program_->params[static_cast<std::size_t>(start)] != -1) {
          const std::string value = "+" + std::to_string(header);
          heap[program_->params[static_cast<std::size_t>(start)]]->set(value);
        }
        doBody();
        break;
      }
      case kYElse:
        doCommand(kYElse, start);
        doList();
        doBody();
        break;
      case kYBreak:
        // Targets -1 and -2 are placeholders: the enclosing for's setJump turns them into its exit
        // and its iteration command.
        doCommand(kYJump, -1);
        doList();
        break;
      case kYContinue:
        doCommand(kYJump, -2);
        doList();
        break;
      default:
        doCommand(k.code, start);
        doList();
        break;
    }
    if (error_) return false;
    setJump();
    return !error_;
  }

  // Any other word: a host command with the whole line as its parameters.
  pos() = tokenStart_;
  const int start = static_cast<int>(program_->params.size());
  doList();
  doCommand(kYRunTimeCall, start);
  return !error_;
}

// A body is exactly one clause, which may be a [ ] block. Ending at ] or at the end of the text
// instead is an error.
bool YCompiler::doBody() {
  if (!enterNesting()) return false;
  const bool body = doClause();
  --nesting_;
  if (body) return true;
  if (!error_) fail(7, "a statement has no body");
  return false;
}

bool YCompiler::enterNesting() {
  if (nesting_ >= kMaxNesting) {
    fail(7, "blocks are nested too deeply");
    return false;
  }
  ++nesting_;
  return true;
}

// Reads the rest of the current line as expressions, without crossing lines; the CR or comment
// that stops it is consumed. The closing -1 is appended even to an empty list.
void YCompiler::doList() {
  const std::string& t = text();
  while (!error_) {
    getToken(false);
    if (error_) return;
    if (tokenLength_ == 0) break;
    const char c = t[tokenStart_];
    if (c == '\r' && tokenLength_ == 1) break;
    if (c == ';') break;  // a comment has taken the rest of the line
    doExpression(tokenStart_, tokenLength_);
  }
  if (program_->params.size() >= static_cast<std::size_t>(YProgram::kMaxParams)) {
    fail(7, "too many parameters");
    return;
  }
  program_->params.push_back(-1);
}

void YCompiler::doExpression(std::size_t start, std::size_t length) {
  if (length == 0 || error_) return;
  int code = 0;
  const int at = YAttach(text().data() + start, static_cast<int>(length), code);
  if (at < 0) {
    fail(code ? code : 2, "");
    return;
  }
  if (program_->params.size() >= static_cast<std::size_t>(YProgram::kMaxParams)) {
    fail(7, "too many parameters");
    return;
  }
  program_->params.push_back(static_cast<std::int16_t>(at));
}

int YCompiler::doCommand(YCMND code, int arg) {
  if (program_->code.size() >= static_cast<std::size_t>(YProgram::kMaxCommands - 1)) {
    fail(7, "too many commands");
    return 0;
  }
  program_->code.push_back({code, static_cast<std::int16_t>(arg)});
  return static_cast<int>(program_->code.size()) - 1;
}

void YCompiler::push(int value) {
  // Limited to kCompileStack - 1 entries. pop returns -1 on an empty stack, and setJump ignores
  // that.
  if (static_cast<int>(stack_.size()) >= kCompileStack - 1) {
    fail(7, "statements are nested too deeply");
    return;
  }
  stack_.push_back(value);
}

int YCompiler::pop() {
  if (stack_.empty()) return -1;
  const int v = stack_.back();
  stack_.pop_back();
  return v;
}

void YCompiler::setJump() {
  const int i = pop();
  auto& code = program_->code;
  if (i < 0 || i >= static_cast<int>(code.size())) return;
  // Inner statements finish first, so each for patches only the break and continue jumps still
  // left in its own body.
  switch (code[static_cast<std::size_t>(i)].op) {
    case kYProcedureHeader:
      doCommand(kYReturn, 0);
      break;
    case kYLoopSetUp: {
      // A for ends with a jump back to its iteration command. With set-up at 10, iteration at 11,
      // the false jump at 12 and a body at 13 to 15, the back jump is at 16, and the false jump
      // and any break go to 17.
      doCommand(kYJump, i + 1);
      const int after = static_cast<int>(code.size());
      for (std::size_t k = static_cast<std::size_t>(i) + 1; k < code.size(); ++k) {
        if (code[k].op != kYJump) continue;
        if (code[k].arg == -2) code[k].arg = static_cast<std::int16_t>(i + 1);
        if (code[k].arg == -1) code[k].arg = static_cast<std::int16_t>(after);
      }
      code[static_cast<std::size_t>(i) + 2].arg = static_cast<std::int16_t>(after);
      break;
    }
    case kYCheckCondition:
      doCommand(kYNoOperation, 0);
      // The trailing no-operation leaves room for an else. With the condition at 5, the false jump
      // at 6 and the body at 7 and 8, it lands at 9 and the false jump goes to 10.
      code[static_cast<std::size_t>(i) + 1].arg = static_cast<std::int16_t>(code.size());
      break;
    case kYElse:
      // An else must come right after an if's body, whose last command is that no-operation.
      if (i == 0 || code[static_cast<std::size_t>(i) - 1].op != kYNoOperation) {
        fail(7, "else does not follow an if");
        return;
      }
      code[static_cast<std::size_t>(i)].op = kYNoOperation;
      // The if's no-operation becomes a jump past the else body, and the else command becomes the
      // no-operation where the false jump lands. Continuing the example, an else at 10 with a body
      // at 11 and 12 turns 9 into a jump to 13.
      code[static_cast<std::size_t>(i) - 1] = {kYJump, static_cast<std::int16_t>(code.size())};
      break;
    default:
      break;
  }
}
