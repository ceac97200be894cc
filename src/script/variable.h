#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class OMScriptableObject;

// What a variable's name is: a plain name, a literal, an indexed name (list.i), a slice (s|f|n), a
// compiled expression, or not classified yet.
enum YVT : std::int32_t {
  kYName = 0,
  kYLiteral = 1,
  kYIndexed = 2,
  kYSlice = 3,
  kYExpression = 4,
  kYUntyped = 5
};

// What a variable holds.
enum YType : std::int32_t { kYNone = 0, kYObject = 1, kYText = 2, kYInteger = 3, kYReal = 4 };

// How a variable holds an object.
enum YBinding : std::int32_t {
  kYOrdinary = 0,    // owns the object it holds
  kYReference = 1,   // never owns, refuses text
  kYTemporary = -2,  // a value of evaluation
  kYPredefined = -3  // INPUT, SYSTEM, RECEIVER
};

// Errors of expression evaluation.
enum YError {
  kYNoError = 0,
  kYErrTooLong = 2,
  kYErrDivideByZero = 4,
  kYErrBadDivide = 5,
  kYErrNaN = 6
};

// A computed value (slice, element, expression, concatenation) is shorter than this.
constexpr int kYValueSize = 128;

// The marker text of a variable that holds an object.
constexpr char kYObjectMarker[] = "\xA5";

// A term of a script: a name, a literal, an indexed name, a slice or a compiled expression, kept in
// the one store (YHeap) and referred to by its index there.
class YVariable {
 public:
  // A variable of the given form, its name the length characters of text (all of it for -1).
  YVariable(const char* text, int length, YVT form);
  // Classified from its text; a non-null value is then set.
  YVariable(const char* text, int length, const char* value);
  // An unnamed temporary.
  YVariable();
  ~YVariable();
  YVariable(const YVariable&) = delete;
  YVariable& operator=(const YVariable&) = delete;

  // The value as text: quotes of literals removed, an unassigned name gives itself, slices,
  // elements and expressions computed.
  std::string value() const;
  // Numeric readings; objects and texts give 0.
  double number() const;
  long integer() const;
  // The object held (following an indexed name to its element), or null.
  OMScriptableObject* object() const;
  // The element an indexed name stands for (created when missing), else this variable itself.
  // Null when the store is full.
  YVariable* resolve(bool create = true) const;

  // Only names (ordinary or predefined) and temporaries take values; a reference refuses text.
  // A null text with length -2 clears; otherwise a null text re-renders the number.
  void set(const char* text, int length);
  void set(const std::string& text) { set(text.c_str(), static_cast<int>(text.size())); }
  // Holds object; owned says whether this variable destroys it.
  void set(OMScriptableObject* object, bool owned);
  // Assignment between variables (an indexed source stands for its element).
  void set(const YVariable& source);
  // Takes value as the value itself. Text (asText, or a value that begins with a quote or a
  // backquote, which would lose its first and last characters) is kept quoted: it stays text.
  void setValue(const std::string& value, bool asText);
  // Whether the value was given as quoted text. Text is data: it never names a class to make.
  bool holdsText() const;
  // Type none; an owned object is destroyed.
  void clear();
  // Destroys the object this variable owns.
  void killTrinket();
  bool ownsObject() const { return type == kYObject && owns; }
  // For a real: integer type when it is whole, short and in range.
  void reduce();

  // Evaluates an expression variable; returns the error code (0 when none).
  int palue(std::string& out) const;
  // Binary record, little-endian.
  void write(std::FILE* file) const;
  bool read(std::FILE* file);
  void writeTo(std::string& out) const;
  // Reads one record from data at pos (advanced); false when it is short or malformed.
  bool readFrom(const std::string& data, std::size_t& pos);

  std::int32_t count = -1;
  std::optional<std::string> name;
  std::optional<std::string> text;
  std::int32_t binding = kYOrdinary;
  std::int32_t cloneCount = 0;
  std::int32_t firstClone = 0;
  YVT form = kYUntyped;
  YType type = kYNone;
  double real = 0;
  std::int32_t integer_ = 0;
  OMScriptableObject* object_ = nullptr;
  bool owns = false;
  std::vector<std::int16_t> parts;

 private:
  void classify(int length);
  std::string rawValue() const;
  std::string sliceValue() const;
  std::string elementName() const;
  void parseNumber();
};

// The error code of the last evaluation (0 none), kept until the next one.
int YLastError();
// Shared with the evaluator: a depth guard against expressions that reach themselves.
struct YDepthGuard {
  YDepthGuard();
  ~YDepthGuard();
  YDepthGuard(const YDepthGuard&) = delete;
  YDepthGuard& operator=(const YDepthGuard&) = delete;
  bool tooDeep() const;
};
