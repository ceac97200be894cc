/*
 * Reads and writes script variables kept in the shared YHeap store, where a variable refers to
 * other terms only by their index there. The constructor that takes a value classifies the name as
 * a slice, a numeric or quoted literal, an indexed name or a plain name, and piles sub-terms into
 * the store. Reading goes through rawValue, which computes slices, looks up indexed elements and
 * evaluates expressions, and value then strips quotes. Every nested reading counts against
 * file-wide depth and work counters through YDepthGuard, so values that reach themselves end as
 * empty text. The set overloads replace text, numbers or objects, and killTrinket destroys an
 * owned object before a new value takes its place.
 */
#include "script/variable.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/sys.h"
#include "script/heap.h"
#include "script/scriptable.h"

namespace {

// Values may name each other (an element whose index is itself, an expression that evaluates
// itself with $); reading stops this deep.
constexpr int kMaxDepth = 48;
// Terms that are themselves expressions (from a precompiled file, or texts evaluated with $) can
// make a small expression ask for an exponential amount of work; one reading does at most this
// many nested readings.
constexpr long kMaxWork = 20000;
// Counts the YDepthGuard objects alive right now; when it is zero, the next guard starts a new
// outermost reading.
int depth = 0;
// Counts the guards made since the outermost reading began; unlike depth it never drops inside one
// reading, so wide but shallow recursion is stopped as well.
long work = 0;
// A slice's last term may be a slice itself ("s|1|t|2"); each level keeps the rest of the name,
// so a word of many bars would cost memory by the square of its length. Deeper terms are left out.
constexpr int kMaxSliceNesting = 8;
// Raised around each nested pile call that classify makes for a slice term, so it counts slice
// levels across those nested calls.
int sliceNesting = 0;

// A digit, point or sign counts as the start of a number, so "-x" and "+" are also read by atof;
// "+" gives 0.
bool startsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

YHeap& heap() {
  return YHeap::store();
}

// Keeps every computed value shorter than kYValueSize: a 200-character slice becomes its first 127
// characters.
std::string clip(std::string s) {
  if (s.size() >= static_cast<std::size_t>(kYValueSize)) s.resize(kYValueSize - 1);
  return s;
}

}  // namespace

// Entering the first guard resets work, so the work limit applies to each outermost reading; each
// guard adds one level of depth and one unit of work.
YDepthGuard::YDepthGuard() {
  if (depth == 0) work = 0;
  ++depth;
  ++work;
}
YDepthGuard::~YDepthGuard() {
  --depth;
}
// Callers check this right after constructing the guard and return empty or null without reading
// further once depth passes kMaxDepth or work passes kMaxWork.
bool YDepthGuard::tooDeep() const {
  return depth > kMaxDepth || work > kMaxWork;
}

// No name and kYName form: set accepts any value because the name is absent, and rawValue gives
// empty text until a value is set.
YVariable::YVariable() : binding(kYTemporary), form(kYName) {}

// The name is stored without classifying it, so parts, text and type keep their defaults and the
// form is the one given.
YVariable::YVariable(const char* text, int length, YVT form)
    : name(std::string(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length))),
      form(form) {}

// The name is classified first, so set ignores the value unless the name turned out to be a plain
// name.
YVariable::YVariable(const char* text, int length, const char* value)
    : name(std::string(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length))) {
  classify(static_cast<int>(name->size()));
  if (value) set(value, -1);
}

// Only an owned object is destroyed; a borrowed one is left to its holder.
YVariable::~YVariable() {
  if (ownsObject()) delete object_;
}

// The first rule that matches decides the form: any bar makes a slice; a leading digit, point or
// sign makes a numeric literal; a leading quote or question mark makes a text literal; a point not
// followed by a number character makes an indexed name; anything else is a plain name.
void YVariable::classify(int length) {
  const std::string& n = *name;
  YHeap& h = heap();
  const std::size_t bar = n.find('|');
  if (bar != std::string::npos) {
    form = kYSlice;
    // A slice always has three entries, with -1 for a missing term, which sliceValue relies on.
    parts.assign(3, -1);
    // Piles one term and returns its store index; an empty term, or one beyond kMaxSliceNesting,
    // gives -1, which is read as missing.
    auto term = [&h](const std::string& s) -> std::int16_t {
      if (s.empty() || sliceNesting >= kMaxSliceNesting) return -1;
      ++sliceNesting;
      const int at = h.pile(s.data(), static_cast<int>(s.size()), nullptr);
      --sliceNesting;
      return static_cast<std::int16_t>(at);
    };
    // "s|2|3" gives the terms s, 2 and 3 with count 2; "s|2" gives s and 2 with count 1; "s||3"
    // leaves the middle entry at -1.
    parts[0] = term(n.substr(0, bar));
    const std::size_t bar2 = n.find('|', bar + 1);
    if (bar2 == std::string::npos) {
      parts[1] = term(n.substr(bar + 1));
      count = 1;
    } else {
      parts[1] = term(n.substr(bar + 1, bar2 - bar - 1));
      // The third term keeps any further bars, so it can be a slice itself; kMaxSliceNesting
      // bounds that.
      parts[2] = term(n.substr(bar2 + 1));
      count = 2;
    }
    return;
  }
  // An empty name reads as '\0', which passes no literal test and ends as a plain name.
  const char first = length > 0 ? n[0] : '\0';
  if (startsNumber(first)) {
    form = kYLiteral;
    text = n;
    count = length;
    type = kYReal;
    // atof reads the whole name, so "12abc" is 12 and "-" is 0; reduce may then make it an
    // integer.
    real = std::atof(n.c_str());
    reduce();
    return;
  }
  // A name of just "?" is a literal that rawValue answers with a random digit.
  if (first == '"' || first == '\'' || first == '?') {
    form = kYLiteral;
    text = n;
    count = length;
    type = kYText;
    return;
  }
  // The name is indexed only if some point is followed by something other than a number character:
  // "a.5" stays a plain name, while "list.i" and "list." are indexed.
  const std::size_t dot = n.find('.');
  if (dot != std::string::npos) {
    bool plain = true;
    for (std::size_t at = dot; at != std::string::npos; at = n.find('.', at + 1))
      if (!startsNumber(at + 1 < n.size() ? n[at + 1] : '\0')) plain = false;
    if (!plain) {
      form = kYIndexed;
      // Each point-separated part after the base is piled as a term. An empty part, as in "a..b"
      // or "list.", is stored as -1.
      std::size_t start = dot + 1;
      while (true) {
        const std::size_t end = n.find('.', start);
        const std::string part = n.substr(start, end == std::string::npos ? end : end - start);
        parts.push_back(part.empty() ? -1
                                     : static_cast<std::int16_t>(h.pile(
                                           part.data(), static_cast<int>(part.size()), nullptr)));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      count = static_cast<std::int32_t>(parts.size());
      return;
    }
  }
  form = kYName;
}

// A whole real becomes an integer only when its text is under 11 characters and the value lies
// within ±2e9: "7.0" becomes the integer 7, while "2.5" and "12345678901" stay reals. A variable
// without text passes the length test.
void YVariable::reduce() {
  if (type != kYReal) return;
  const std::size_t length = text ? text->size() : 0;
  if (length < 11 && real >= -2000000000.0 && real <= 2000000000.0 && real == std::trunc(real)) {
    type = kYInteger;
    integer_ = static_cast<std::int32_t>(real);
  }
}

// atof can give infinity for text such as "1e999"; that value, and NaN, become 0.
void YVariable::parseNumber() {
  type = kYReal;
  real = std::atof(text->c_str());
  if (!std::isfinite(real)) real = 0;
  reduce();
}

// The element name is the base before the first point plus the current value of each part:
// "list.i" with i holding 3 gives "list.3". An unassigned i reads as its own name, which gives
// "list.i" again, and rawValue then returns that name.
std::string YVariable::elementName() const {
  const std::string& n = *name;
  std::string element = n.substr(0, n.find('.'));
  for (std::int16_t part : parts) {
    const YVariable* p = heap()[part];
    if (!p) continue;
    const std::string v = p->value();
    if (!v.empty()) element += "." + v;
  }
  return element;
}

// Takes characters from the first term's value. s|f gives everything from the f-th character
// (counting from 1), s|f|n gives at most n of them, and s||n gives the last n. With s = "hello",
// "s|2|3" gives "ell", "s|9" gives empty text and "s||2" gives "lo".
std::string YVariable::sliceValue() const {
  const YVariable* s = parts.size() == 3 ? heap()[parts[0]] : nullptr;
  const std::string whole = s ? s->value() : std::string();
  const long length = static_cast<long>(whole.size());
  const YVariable* f = heap()[parts.size() == 3 ? parts[1] : -1];
  const YVariable* n = heap()[parts.size() == 3 ? parts[2] : -1];
  if (!f && n) {  // s||n: the last n characters
    long last = n->integer();
    if (last < 0) last = 0;
    if (last > length) last = length;
    return whole.substr(static_cast<std::size_t>(length - last));
  }
  // A missing or non-positive start counts as 1.
  long from = f ? f->integer() : 1;
  if (from < 1) from = 1;
  if (from > length) return std::string();
  const std::string rest = whole.substr(static_cast<std::size_t>(from - 1));
  // With only one bar (count 1), or with no length term, the whole rest is returned.
  if (count < 2 || !n) return rest;
  long take = n->integer();
  if (take < 0) take = 0;
  return rest.substr(0, static_cast<std::size_t>(take));
}

// Each call counts as one nested reading; past either limit the value is empty text.
std::string YVariable::rawValue() const {
  YDepthGuard guard;
  if (guard.tooDeep()) return std::string();
  switch (form) {
    case kYName:
      // An unassigned name reads as its own name.
      if (type == kYNone) return name ? *name : std::string();
      return text ? *text : std::string();
    case kYLiteral:
      if (name && *name == "?") return std::string(1, static_cast<char>('0' + std::rand() % 10));
      return text ? *text : std::string();
    case kYIndexed: {
      if (!name) return std::string();
      const std::string element = elementName();
      // The element is looked up without being created. If it is absent, or is this very variable,
      // the element's name itself is the value, which ends self-reference without recursion.
      const YVariable* e = heap()[heap().index(element)];
      if (!e || e == this) return clip(element);
      return clip(e->rawValue());
    }
    case kYSlice:
      return clip(sliceValue());
    case kYExpression: {
      std::string out;
      // An expression that fails to evaluate gives its name as its value; the error code is not
      // passed on from here.
      if (palue(out) != 0) return name ? *name : std::string();
      return clip(out);
    }
    case kYUntyped:
      break;
  }
  return std::string();
}

// Removes one leading quote together with the last character, whatever it is, or removes a leading
// backquote alone: "'abc'" and "`abc" both give abc.
std::string YVariable::value() const {
  std::string v = rawValue();
  if (!v.empty() && (v[0] == '"' || v[0] == '\'')) {
    v.erase(0, 1);
    if (!v.empty()) v.pop_back();
  } else if (!v.empty() && v[0] == '`') {
    v.erase(0, 1);
  }
  return v;
}

// Names and literals answer from their parsed type without reading text again, so a held object or
// text gives 0. Other forms are computed as text and read with atof.
double YVariable::number() const {
  if (form == kYName || form == kYLiteral) {
    if (type == kYInteger) return integer_;
    if (type == kYReal) return real;
    return 0;
  }
  return std::atof(value().c_str());
}

long YVariable::integer() const {
  if (form == kYName || form == kYLiteral) {
    if (type == kYInteger) return integer_;
    if (type == kYReal) {
      // Reals round to the nearest integer, with halves going down: 2.5 gives 2, 2.6 gives 3 and
      // -2.5 gives -3. Values outside the 32-bit range give 0.
      const double r = std::ceil(real - 0.5);
      if (!(r > -2147483648.0 && r < 2147483648.0)) return 0;
      return static_cast<long>(r);
    }
    return 0;
  }
  return std::atol(value().c_str());
}

// A variable that is not indexed stands for itself. An indexed one builds its element name and
// looks it up; with create set, a missing element is piled as a new plain name. The result is null
// when the guard trips or when the element is this variable.
YVariable* YVariable::resolve(bool create) const {
  // A const reading still hands out a mutable pointer, so callers can set the element through it.
  auto* self = const_cast<YVariable*>(this);
  if (form != kYIndexed || !name) return self;
  YDepthGuard guard;
  if (guard.tooDeep()) return nullptr;
  const std::string element = elementName();
  int at = heap().index(element);
  if (at < 0 && create) at = heap().pile(element.data(), static_cast<int>(element.size()), kYName);
  YVariable* e = heap()[at];
  return e == this ? nullptr : e;
}

OMScriptableObject* YVariable::object() const {
  const YVariable* v = resolve(false);
  return v && v->type == kYObject ? v->object_ : nullptr;
}

// The fields are cleared before the object is released, so this variable no longer reports the
// object while YHeap::forget, unhook and delete run.
void YVariable::killTrinket() {
  if (type != kYObject || !owns) return;
  OMScriptableObject* gone = object_;
  owns = false;
  object_ = nullptr;
  type = kYNone;
  if (!gone) {
    OMSysBeep();
    return;
  }
  YHeap::forget(gone);
  YHeap::store().unhook(gone, this);
  delete gone;
}

// Name, form, binding and parts are untouched, so an indexed or slice variable keeps its shape;
// only the held value goes.
void YVariable::clear() {
  killTrinket();
  type = kYNone;
  object_ = nullptr;
  owns = false;
  text.reset();
  count = -1;
}

// Literals, indexed names, slices, expressions, and named references or temporaries refuse values;
// an unnamed variable takes any value.
void YVariable::set(const char* value, int length) {
  const bool settable =
      !name || (form == kYName && (binding == kYOrdinary || binding == kYPredefined));
  if (!settable) return;
  killTrinket();
  object_ = nullptr;
  owns = false;
  if (!value) {
    if (length == -2) {
      type = kYNone;
      text.reset();
      count = -1;
      return;
    }
    // With a null text, the number is written out again: integer 42 becomes "42", and real 0.5
    // becomes "0.5" through %g, which keeps six significant digits. Any other type is cleared.
    if (type == kYInteger) {
      text = std::to_string(integer_);
    } else if (type == kYReal) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%g", real);
      text = buffer;
    } else {
      type = kYNone;
      text.reset();
    }
    count = text ? static_cast<std::int32_t>(text->size()) : -1;
    return;
  }
  text = std::string(value, length < 0 ? std::strlen(value) : static_cast<std::size_t>(length));
  count = static_cast<std::int32_t>(text->size());
  // Text that starts with a digit, point or sign is parsed as a number, so "-abc" becomes the
  // integer 0. Anything else, including empty text, is text.
  if (!text->empty() && startsNumber((*text)[0])) {
    parseNumber();
  } else {
    type = kYText;
  }
}

void YVariable::set(OMScriptableObject* object, bool owned) {
  // Setting the object already held can only add ownership, never remove it, and the object is not
  // destroyed.
  if (type == kYObject && object_ == object && object) {
    owns = owns || owned;
    return;
  }
  killTrinket();
  text.reset();
  if (!object) {
    type = kYNone;
    object_ = nullptr;
    owns = false;
    count = -1;
    return;
  }
  type = kYObject;
  object_ = object;
  // Only a named ordinary variable can own. The object marker gives text readers a fixed,
  // non-empty value.
  owns = owned && binding == kYOrdinary && name.has_value();
  count = 1;
  text = kYObjectMarker;
}

// An indexed source stands for its element. Objects are copied only between named ordinary
// variables, so that each owner deletes its own copy; if copy gives null, as QKbdInp's does, the
// target is cleared. A predefined target borrows the object and takes the source's name as its
// text; any other target just borrows.
void YVariable::set(const YVariable& given) {
  const YVariable* source = given.resolve(false);
  if (source == this) return;
  if (source && source->type == kYObject && source->object_) {
    if (binding == kYOrdinary && source->binding == kYOrdinary && name) {
      set(source->object_->copy(), true);
    } else if (binding == kYPredefined) {
      set(source->object_, false);
      text = source->name ? *source->name : std::string();
    } else {
      set(source->object_, false);
    }
    return;
  }
  // Without an object, the value is copied as text. It is quoted again when the source held quoted
  // text, so that it stays text.
  const YVariable& from = source ? *source : given;
  setValue(from.value(), from.holdsText());
}

// Quotes are added because value() strips the first and last characters. A value 'a' (with its
// single quotes) is stored as "'a'" and reads back as 'a'.
void YVariable::setValue(const std::string& value, bool asText) {
  const bool quoted =
      asText || (!value.empty() && (value[0] == '"' || value[0] == '\'' || value[0] == '`'));
  set(quoted ? '"' + value + '"' : value);
}

bool YVariable::holdsText() const {
  if (type == kYObject) return false;
  const std::string raw = rawValue();
  return !raw.empty() && (raw[0] == '"' || raw[0] == '\'');
}
