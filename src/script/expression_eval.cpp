/*
 * Evaluates the Polish code built by YPolishExpression. Evaluator::next reads the code from the
 * left recursively and takes each term's variable from the end of the term list. It builds values
 * that carry both text and, when numeric, a number. YEvaluate returns the final value as text and
 * records the error code for YLastError. The $ operator compiles and evaluates its operand's text
 * again, with YDepthGuard bounding the recursion.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "script/expression.h"
#include "script/heap.h"

namespace {

// Written by every YEvaluate, nested $ evaluations included; the outermost call writes it last.
int lastError = 0;

// A value during evaluation. Objects are only referred to: evaluation never copies or destroys one.
struct Val {
  YType type = kYText;
  double num = 0;
  std::string text;
  bool numeric() const { return type == kYInteger || type == kYReal; }
};

bool startsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// Whole numbers within 2e9 either way become integers with exact text: 3.0 gives "3". Others stay
// real with %g text, so 1e12 gives "1e+12" and 0.5 gives "0.5".
Val fromNumber(double d) {
  Val v;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", d);
  v.type = kYReal;
  v.num = d;
  v.text = buffer;
  if (v.text.size() < 11 && d >= -2000000000.0 && d <= 2000000000.0 && d == std::trunc(d)) {
    v.type = kYInteger;
    v.text = std::to_string(static_cast<long>(d));
  }
  return v;
}

// Text starting with a digit, point or sign is read by atof, which takes only its leading numeric
// part. Any other text keeps the text type and num 0.
Val fromText(std::string text) {
  Val v;
  v.text = std::move(text);
  if (!v.text.empty() && startsNumber(v.text[0])) {
    v.num = std::atof(v.text.c_str());
    if (!std::isfinite(v.num)) v.num = 0;
    const bool whole = v.text.size() < 11 && v.num >= -2000000000.0 && v.num <= 2000000000.0 &&
                       v.num == std::trunc(v.num);
    v.type = whole ? kYInteger : kYReal;
  }
  return v;
}

// Indexed terms are resolved first, and an unresolved one is read from its own value as text. Name
// and literal variables take their stored type and number; a stored type other than object,
// integer or real leaves the value as text, even if it looks numeric.
Val termValue(const YVariable* term) {
  if (!term) return Val{};
  const YVariable* v = term->form == kYIndexed ? term->resolve(false) : term;
  if (!v) return fromText(term->value());
  if (v->form == kYName || v->form == kYLiteral) {
    Val out;
    out.text = v->value();
    if (v->type == kYObject) {
      out.type = kYObject;
    } else if (v->type == kYInteger) {
      out.type = kYInteger;
      out.num = v->integer_;
    } else if (v->type == kYReal) {
      out.type = kYReal;
      out.num = v->real;
    }
    return out;
  }
  return fromText(v->value());
}

// NaN fails both comparisons, so it is refused along with values beyond about 9e18, and the cast
// cannot overflow.
bool toWhole(double d, long long& out) {
  const double t = std::trunc(d);
  if (!(t > -9.0e18 && t < 9.0e18)) return false;
  out = static_cast<long long>(t);
  return true;
}

class Evaluator {
 public:
  Evaluator(const std::string& code, const std::vector<std::int16_t>& terms)
      : code_(code), terms_(terms), cursor_(static_cast<int>(terms.size())) {}

  // Code left over after one complete value is error 3.
  Val run() {
    Val v = next();
    if (pos_ != code_.size() && !error) error = 3;
    return v;
  }

  int error = 0;

 private:
  Val next() {
    if (error) return Val{};
    if (pos_ >= code_.size()) {
      error = 3;
      return Val{};
    }
    const char kind = code_[pos_++];
    if (kind == 'z') return fromNumber(0);
    if (kind == 't') {
      if (cursor_ <= 0) {
        error = 3;
        return Val{};
      }
      return termValue(YHeap::store()[terms_[static_cast<std::size_t>(--cursor_)]]);
    }
    if (kind != 's' || pos_ >= code_.size()) {
      error = 3;
      return Val{};
    }
    const char op = code_[pos_++];
    if (std::strchr(kYUnary, op)) return unary(op, next());
    // The right operand is read first because the compiler put its terms last in the list, where
    // the cursor takes from.
    Val right = next();
    Val left = next();
    if (error) return Val{};
    return binary(op, left, right);
  }

  Val unary(char op, const Val& operand) {
    if (error) return Val{};
    // Keeping only the text makes "`5" text, so + with it joins rather than adds.
    if (op == '`') {
      Val v;
      v.text = operand.text;
      return v;
    }
    if (op == '~') return fromNumber(static_cast<double>(operand.text.size()));
    // $: the operand's text is an expression of its own.
    YDepthGuard guard;
    // Too many nested $ levels give error 2 instead of exhausting the stack.
    if (guard.tooDeep()) {
      error = 2;
      return Val{};
    }
    const YPolish inner =
        YPolishExpression(operand.text.c_str(), static_cast<int>(operand.text.size()));
    if (inner.error) {
      error = inner.error;
      return Val{};
    }
    std::string out;
    const int innerError = YEvaluate(inner.code, inner.terms, out);
    if (innerError) {
      error = innerError;
      return Val{};
    }
    return fromText(out);
  }

  Val binary(char op, const Val& left, const Val& right) {
    // Two objects give 0 for every operator, = included. Subtraction, multiplication, division,
    // remainder and power need two numbers; + and the comparisons, @ and ! also take text.
    if (left.type == kYObject && right.type == kYObject) return fromNumber(0);
    const bool numeric = left.numeric() && right.numeric();
    if (!numeric && std::strchr("-*/\\%^", op)) {
      error = kYErrNaN;
      return Val{};
    }
    const double l = left.num, r = right.num;
    switch (op) {
      case '<':
        return fromNumber(numeric ? l < r : compare(left.text, right.text) < 0);
      case '>':
        return fromNumber(numeric ? l > r : compare(left.text, right.text) > 0);
      case '=':
        return fromNumber(numeric ? l == r : left.text == right.text);
      case '#':
        return fromNumber(numeric ? l != r : left.text != right.text);
      case '+':
        if (numeric) return checked(l + r);
        // The joined text must be shorter than kYValueSize.
        if (left.text.size() + right.text.size() >= static_cast<std::size_t>(kYValueSize)) {
          error = kYErrTooLong;
          return Val{};
        }
        return fromText(left.text + right.text);
      case '-':
        return checked(l - r);
      case '*':
        return checked(l * r);
      case '/':
        // Divisors under 0.0001 in size are refused, since 0.00005 squared is below 1e-8.
        if (r * r < 0.00000001) {
          error = kYErrBadDivide;
          return Val{};
        }
        return checked(l / r);
      case '\\':
      case '%': {
        long long a, b;
        if (!toWhole(l, a) || !toWhole(r, b)) {
          error = kYErrBadDivide;
          return Val{};
        }
        if (b == 0) {
          error = kYErrDivideByZero;
          return Val{};
        }
        return fromNumber(static_cast<double>(op == '\\' ? a / b : a % b));
      }
      case '^':
        if (l < 0 && r != std::trunc(r)) {
          error = kYErrBadDivide;
          return Val{};
        }
        return checked(std::pow(l, r));
      case '@': {
        // The left text's position within the right, counting from 1, with 0 when it is absent:
        // "b" @ "abc" gives 2.
        const std::size_t at = right.text.find(left.text);
        return fromNumber(at == std::string::npos ? 0 : static_cast<double>(at + 1));
      }
      default:  // "!"
        return fromNumber(0);
    }
  }

  // Bytes are compared over the common length, then the shorter text is less: "ab" < "abc".
  static int compare(const std::string& a, const std::string& b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }

  // Overflow to infinity or a NaN result becomes kYErrBadDivide.
  Val checked(double d) {
    if (!std::isfinite(d)) {
      error = kYErrBadDivide;
      return Val{};
    }
    return fromNumber(d);
  }

  const std::string& code_;
  const std::vector<std::int16_t>& terms_;
  std::size_t pos_ = 0;
  int cursor_;
};

}  // namespace

int YLastError() {
  return lastError;
}

// A too-deep call neither evaluates nor reports an evaluator error. out is written only on
// success, so on failure it keeps its old text.
int YEvaluate(const std::string& code, const std::vector<std::int16_t>& terms, std::string& out) {
  YDepthGuard guard;
  Evaluator evaluator(code, terms);
  const Val v = guard.tooDeep() ? Val{} : evaluator.run();
  const int error = guard.tooDeep() ? kYErrTooLong : evaluator.error;
  lastError = error;
  if (!error) out = v.text;
  return error;
}

// Variables other than compiled expressions give their plain value and never fail.
int YVariable::palue(std::string& out) const {
  if (form != kYExpression || !text) {
    out = value();
    return 0;
  }
  return YEvaluate(*text, parts, out);
}
