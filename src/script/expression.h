#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An expression compiled to Polish form: code is read from the left ("t" a term, "z" zero, "s" and
// an operator), terms are taken from the end of the list backwards.
struct YPolish {
  std::string code;
  std::vector<std::int16_t> terms;
  int error = 0;  // 1 parentheses or quotes, 2 empty or too long, 3 missing operand
  bool isSingleTerm() const { return error == 0 && code == "t"; }
};

// Expression limits: text, Polish bytes and terms.
constexpr int kYMaxExpressionText = 127;
constexpr int kYMaxPolish = 127;
constexpr int kYMaxTerms = 128;

// Operator sets of the three levels, lowest first.
constexpr char kYLevel1[] = "+-<>=#";
constexpr char kYLevel2[] = "*/\\%@^!";
constexpr char kYUnary[] = "`~$";

// Compiles the length characters of text; every term becomes a variable of the store.
YPolish YPolishExpression(const char* text, int length);

// Evaluates a compiled expression into out; returns the error code (0 none), which also stays
// readable through YLastError() until the next evaluation.
int YEvaluate(const std::string& code, const std::vector<std::int16_t>& terms, std::string& out);

// The store index of the variable standing for one parameter text: the single term's variable,
// or an expression variable shared by every identical expression text. -1 with error set on
// failure.
int YAttach(const char* text, int length, int& error);
