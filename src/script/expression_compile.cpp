/*
 * Compiles an infix expression into the Polish code and term list that YEvaluate reads.
 * Compiler::level splits the text at one precedence level's operators, outside quotes and
 * parentheses, and compiles each piece at the next level, so steps come out in postfix order with
 * left-associative operators. YPolishExpression checks the steps by counting values, reverses them
 * into prefix code and turns each term into a store variable. Terms stay in postfix order, so the
 * evaluator takes them from the end.
 */
#include <cstring>

#include "script/expression.h"
#include "script/heap.h"

namespace {

// One step of the expression in postfix order, reversed at the end into the Polish form.
struct Step {
  char kind;  // 't' term, 'z' zero, 's' operator
  char op;
  int termStart, termLength;
};

struct Piece {
  char op;  // 0 for the first
  int start, length;
};

class Compiler {
 public:
  explicit Compiler(const char* text) : text_(text) {}

  // Each piece after the first is followed by an 's' step for the operator before it, so "a-b-c"
  // gives t a, t b, s-, t c, s-, which is (a-b)-c.
  void level(int start, int length, int lvl) {
    if (error) return;
    const char* ops = lvl == 1 ? kYLevel1 : lvl == 2 ? kYLevel2 : kYUnary;
    std::vector<Piece> pieces;
    if (!split(start, length, ops, pieces)) return;
    for (std::size_t i = 0; i < pieces.size() && !error; ++i) {
      const Piece& p = pieces[i];
      if (p.length == 0) {
        // An empty piece after an operator, as in "a+", is a missing operand.
        if (i > 0 || pieces.size() == 1) {
          error = 3;
          return;
        }
        // An empty first piece is 0 before a binary operator and nothing before a unary one.
        if (lvl < 3) steps.push_back({'z', 0, 0, 0});
      } else if (lvl < 3) {
        level(p.start, p.length, lvl + 1);
      } else {
        term(p.start, p.length);
      }
      if (i > 0) steps.push_back({'s', p.op, 0, 0});
    }
  }

  std::vector<Step> steps;
  int error = 0;

 private:
  // Operators count only at depth zero and outside quotes, so 'a+b' stays one piece. A quote runs
  // to the next identical quote character. A stray ')' or an unclosed '(' or quote is error 1.
  bool split(int start, int length, const char* ops, std::vector<Piece>& pieces) {
    int depthCount = 0;
    char quote = 0;
    Piece current{0, start, 0};
    for (int i = start; i < start + length; ++i) {
      const char c = text_[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '(') {
        ++depthCount;
      } else if (c == ')') {
        if (--depthCount < 0) {
          error = 1;
          return false;
        }
      } else if (depthCount == 0 && std::strchr(ops, c)) {
        current.length = i - current.start;
        pieces.push_back(current);
        current = Piece{c, i + 1, 0};
        continue;
      }
    }
    if (depthCount != 0 || quote) {
      error = 1;
      return false;
    }
    current.length = start + length - current.start;
    pieces.push_back(current);
    return true;
  }

  // A piece starting with '(' must be wholly parenthesised and is compiled again from level 1:
  // "()" is a missing operand and "(a)b" is error 1. Any other piece, such as "f(x)", is one term.
  void term(int start, int length) {
    if (text_[start] == '(') {
      if (text_[start + length - 1] != ')') {
        error = 1;
        return;
      }
      if (length == 2) {
        error = 3;
        return;
      }
      level(start + 1, length - 2, 1);
      return;
    }
    steps.push_back({'t', 0, start, length});
  }

  const char* text_;
};

bool isUnary(char op) {
  return std::strchr(kYUnary, op) != nullptr;
}

}  // namespace

YPolish YPolishExpression(const char* text, int length) {
  YPolish result;
  if (length <= 0 || length > kYMaxExpressionText) {
    result.error = 2;
    return result;
  }
  Compiler compiler(text);
  // An operator standing alone (x = 5 as three words) is a term named by it.
  const bool loneOperator =
      length == 1 && (std::strchr(kYLevel1, text[0]) || std::strchr(kYLevel2, text[0]) ||
                      std::strchr(kYUnary, text[0]));
  if (loneOperator)
    compiler.steps.push_back({'t', 0, 0, 1});
  else
    compiler.level(0, length, 1);
  if (compiler.error) {
    result.error = compiler.error;
    return result;
  }
  // Every operator needs its operands and one value must remain.
  int values = 0, bytes = 0, termCount = 0;
  // Walks the evaluator's stack. "-x" gives z, t, s-: the values go 1, 2, then 1, and the bytes
  // total 4, which is the code length.
  for (const Step& s : compiler.steps) {
    if (s.kind == 's') {
      const int need = isUnary(s.op) ? 1 : 2;
      if (values < need) {
        result.error = 3;
        return result;
      }
      values -= need - 1;
      bytes += 2;
    } else {
      ++values;
      ++bytes;
      if (s.kind == 't') ++termCount;
    }
  }
  if (values != 1) {
    result.error = 3;
    return result;
  }
  if (bytes > kYMaxPolish || termCount > kYMaxTerms) {
    result.error = 2;
    return result;
  }
  YHeap& heap = YHeap::store();
  // Reversing gives "a+b" the code "s+tt" with terms [a, b]. The evaluator takes b first from the
  // end as the right operand.
  for (auto it = compiler.steps.rbegin(); it != compiler.steps.rend(); ++it) {
    if (it->kind == 's') {
      result.code += 's';
      result.code += it->op;
    } else {
      result.code += it->kind;
    }
  }
  for (const Step& s : compiler.steps) {
    if (s.kind != 't') continue;
    // A term names the variable of that exact text in any form; a full store fails the expression
    // with error 2.
    const int at = heap.pile(text + s.termStart, s.termLength, static_cast<const char*>(nullptr));
    if (at < 0) {
      result.error = 2;
      result.terms.clear();
      return result;
    }
    result.terms.push_back(static_cast<std::int16_t>(at));
  }
  return result;
}

// "x" alone gives x's own variable. Otherwise the whole text names an expression variable, so
// identical texts share one. Only the first attach stores the code and terms. A full store gives a
// null variable and error 2.
int YAttach(const char* text, int length, int& error) {
  YPolish polish = YPolishExpression(text, length);
  if (polish.error) {
    error = polish.error;
    return -1;
  }
  if (polish.isSingleTerm()) return polish.terms[0];
  YHeap& heap = YHeap::store();
  const int at = heap.pile(text, length, kYExpression);
  YVariable* v = heap[at];
  if (!v) {
    error = 2;
    return -1;
  }
  if (!v->text) {
    v->text = polish.code;
    v->parts = polish.terms;
    v->count = static_cast<std::int32_t>(polish.terms.size());
  }
  return at;
}
