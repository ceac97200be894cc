#pragma once

#include <string>
#include <vector>

#include "script/program.h"

// Turns script text into a program: statements, blocks, include, assignments and keywords, with
// every parameter compiled to a variable of the store. Messages go to the user as boxes.
class YCompiler {
 public:
  static constexpr int kMaxFileSize = 65536;
  static constexpr int kMaxIncludeDepth = 16;
  static constexpr int kCompileStack = 2048;
  // Blocks and statement bodies deeper than this are refused: each level is a call of the
  // compiler, and a hostile script could otherwise nest until the stack runs out.
  static constexpr int kMaxNesting = 256;

  // Reads and compiles a file; false after a message when it cannot be read or compiled.
  bool compileFile(const std::string& file, YProgram& program);
  // Compiles text as if read from a file of that name.
  bool compileText(const std::string& text, const std::string& file, YProgram& program);

  // The compile error code (1 parentheses or quotes, 2 empty or too long expression, 3 missing
  // operand, 6 unclosed quote, 7 a limit or a structure fault) and the failure message shown.
  int error() const { return error_; }
  const std::string& failure() const { return failure_; }

  // Reads a script file into text with every line end made a carriage return; false after a
  // message when it is missing or too long.
  static bool readScript(const std::string& file, std::string& text);

 private:
  struct Source {
    std::string file;
    std::string text;
    std::size_t pos;
  };

  bool doClause();
  bool doBody();
  // Counts one more level of nesting; false after a message when there would be too many.
  bool enterNesting();
  void doList();
  void doExpression(std::size_t start, std::size_t length);
  int doCommand(YCMND code, int arg);
  void setJump();
  void push(int value);
  int pop();
  // Tokens: the token text is text()[tokenStart_, tokenStart_ + tokenLength_).
  void getToken(bool acrossLines);
  std::size_t advancePastSeparator(std::size_t& p, bool keepEquals);
  void skipBlanks(bool acrossLines);
  bool include(const std::string& name);
  void fail(int code, const std::string& reason);
  void showFailure();
  const std::string& text() const { return sources_.back().text; }
  std::size_t& pos() { return sources_.back().pos; }

  YProgram* program_ = nullptr;
  std::vector<Source> sources_;  // the include stack, innermost last
  std::vector<int> stack_;
  std::size_t tokenStart_ = 0, tokenLength_ = 0, tokenPos_ = 0;
  int error_ = 0;
  int nesting_ = 0;
  bool closedBlock_ = false;
  std::string failure_;
};

// Shows a script message: a task-modal box with OK and Cancel. Returns the button pressed.
int YMessage(const std::string& text);
