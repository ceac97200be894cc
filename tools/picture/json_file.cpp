/*
 * Reads a JSON file and records the line on which each of its values starts, then offers typed,
 * checked reads of an object's fields whose errors name the file and line. The parse runs over a
 * Reading iterator that tracks the furthest character the parser has looked at. LineRecorder's
 * callback turns that position into a line for each value as the value is met, and stores it under
 * the value's place in the tree, a path such as "/nodes/1". Once parsing succeeds, collect walks
 * the finished tree along the same paths and keys the lines by the values' addresses, which
 * JsonFile::at and Fields then look up.
 */
#include "picture/json_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace picture {
namespace {

// The text as the parser reads it, remembering the furthest character read: when the parser
// reports a value, that is where the value's first token ends, so its line is known.
class Reading {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Every copy of a Reading shares one `furthest` pointer, so the begin and end iterators and any
  // copies the parser makes all move the same mark.
  Reading(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
  reference operator*() const {
    *furthest_ = std::max(*furthest_, at_);
    return *at_;
  }
  Reading& operator++() {
    ++at_;
    return *this;
  }
  Reading operator++(int) {
    Reading before = *this;
    ++at_;
    return before;
  }
  // Only the position is compared, so the end iterator matches once the text is used up, whatever
  // the furthest mark is.
  bool operator==(const Reading& other) const { return at_ == other.at_; }
  bool operator!=(const Reading& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char** furthest_;
};

// One step of a value's place in the tree ("/nodes/3/path"), keys escaped as in a JSON pointer.
std::string step(const std::string& key) {
  std::string out = "/";
  // A key "a/b" gives "/a~1b" and "a~b" gives "/a~0b", so a key holding a slash cannot be mistaken
  // for a deeper path; here() and collect both build places with this function, so their paths
  // match.
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

// Each value's place in the tree beside the line it started on, as the parser meets them.
class LineRecorder {
 public:
  LineRecorder(const std::string& text, const char** furthest) : text_(text), furthest_(furthest) {}

  // Returning true keeps every value. A key is held until the value after it. A container's line
  // is recorded under its own place before it is pushed, so its members' places build on it.
  // Ending a container or a plain value moves its parent array on by one: in {"nodes": [{}, {}]},
  // the second object's place is "/nodes/1".
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::key:
        key_ = parsed.get<std::string>();
        break;
      case E::object_start:
      case E::array_start:
        lines_[here()] = line();
        stack_.push_back({event == E::array_start, 0, here()});
        break;
      case E::object_end:
      case E::array_end:
        stack_.pop_back();
        next();
        break;
      case E::value:
        lines_[here()] = line();
        next();
        break;
    }
    return true;
  }

  // The lines by the values' addresses, for the tree as parsed.
  void collect(const Json& value, const std::string& place, std::map<const Json*, int>* out) const {
    // The root's place is the empty string, which is what here() gives with nothing open.
    if (auto it = lines_.find(place); it != lines_.end()) (*out)[&value] = it->second;
    if (value.is_object())
      for (const auto& [key, inner] : value.items()) collect(inner, place + step(key), out);
    if (value.is_array())
      for (std::size_t i = 0; i < value.size(); ++i)
        collect(value[i], place + "/" + std::to_string(i), out);
  }

 private:
  struct Open {
    bool array;
    std::size_t index;
    std::string place;
  };
  // The place of the value about to be reported: the innermost open container's place plus its
  // current index or the last key read, or "" for the top-level value.
  std::string here() const {
    if (stack_.empty()) return "";
    const Open& open = stack_.back();
    return open.place + (open.array ? "/" + std::to_string(open.index) : step(key_));
  }
  // Only arrays count positions; an object's members are placed by their keys.
  void next() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }
  // Newlines before the last character read: a number's end is seen on the character after it,
  // which may be the line's own newline.
  // Counted on from the last value's place, since the parser only reads on.
  int line() {
    // Since the mark never moves back, only the newlines between the last count and the mark are
    // added: if 10 characters were counted before and the mark is now at 20, only [10, 20) is
    // scanned.
    const std::size_t end = static_cast<std::size_t>(*furthest_ - text_.data());
    lines_before_ += static_cast<int>(std::count(text_.begin() + static_cast<long>(counted_),
                                                 text_.begin() + static_cast<long>(end), '\n'));
    counted_ = end;
    return 1 + lines_before_;
  }

  // A reference: the text must outlive the recorder, as it does inside read.
  const std::string& text_;
  const char** furthest_;
  std::vector<Open> stack_;
  std::string key_;
  std::size_t counted_ = 0;
  int lines_before_ = 0;
  // Kept by place rather than by address; collect matches the places to the values of the finished
  // tree.
  std::map<std::string, int> lines_;
};

}  // namespace

bool JsonFile::read(const std::string& path, std::string* error) {
  // State is reset first, so a failed read leaves no root or lines from an earlier file.
  path_ = path;
  lines_.clear();
  root_ = Json();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  // The whole file is read in binary, so offsets into the text are the same byte offsets the
  // parser reports.
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const char* furthest = text.data();
  LineRecorder recorder(text, &furthest);
  const auto lineAt = [&](std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
  };
  try {
    root_ =
        Json::parse(Reading(text.data(), &furthest), Reading(text.data() + text.size(), &furthest),
                    [&recorder](int depth, Json::parse_event_t event, Json& parsed) {
                      return recorder(depth, event, parsed);
                    });
  } catch (const Json::parse_error& e) {
    // The parser's own words after its "[json.exception...] " tag; its byte counts from 1.
    std::string what = e.what();
    // Both the tag before the first space and the position text before ": " are dropped, leaving
    // the parser's description.
    what = what.substr(what.find(' ') + 1);
    if (const std::size_t at = what.find(": "); at != std::string::npos) what = what.substr(at + 2);
    *error =
        path + ":" + std::to_string(lineAt(e.byte > 0 ? e.byte - 1 : 0)) + ": not JSON: " + what;
    return false;
  }
  if (!root_.is_object()) {
    *error = path + ":1: not a JSON object";
    return false;
  }
  // The map holds addresses inside root_, so it is filled only after a successful parse, from
  // root_ as stored.
  recorder.collect(root_, "", &lines_);
  return true;
}

int JsonFile::lineOf(const Json* value) const {
  const auto it = lines_.find(value);
  // 0 for a value outside this tree or one that has no recorded line.
  return it == lines_.end() ? 0 : it->second;
}

std::string JsonFile::at(const Json* value, const std::string& context) const {
  const int line = lineOf(value);
  std::string out = path_ + (line ? ":" + std::to_string(line) : "");
  return context.empty() ? out : out + ": " + context;
}

std::string BesideFile(const std::string& from, const std::string& name) {
  // A name starting with '/' is kept as it is; otherwise it is joined to from's folder: from
  // "scenes/home.scene" and "../font/a.font" give "scenes/../font/a.font", and a `from` with no
  // slash gives the name unchanged.
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = from.find_last_of('/');
  return slash == std::string::npos ? name : from.substr(0, slash + 1) + name;
}

std::string Fields::where(const char* key) const {
  const Json* value = find(key);
  // Falls back to the object's own line when the key is absent.
  return file_.at(value ? value : &object_, context_);
}

bool Fields::fail(const char* key, const std::string& wanted, std::string* error) const {
  *error = where(key) + ": \"" + key + "\" " + wanted;
  return false;
}

const Json* Fields::find(const char* key) const {
  // A non-object has no keys, so every getter treats its fields as absent.
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool Fields::number(const char* key, double* value, bool required, std::string* error) const {
  const Json* j = find(key);
  // An absent optional field returns true without touching the value; an absent required one
  // returns fail's false.
  if (!j) return !required || fail(key, "is missing", error);
  if (!j->is_number() || !std::isfinite(j->get<double>()))
    return fail(key, "should be a number", error);
  *value = j->get<double>();
  return true;
}

bool Fields::integer(const char* key, int* value, bool required, std::string* error) const {
  // Seeded with the current value, so an absent optional field writes the same value back.
  double v = *value;
  if (!number(key, &v, required, error)) return false;
  // Fractions and magnitudes above 1e6 are rejected, which keeps the cast within int: 3.0 gives 3,
  // while 2.5 or 2e7 fail.
  if (v != std::floor(v) || std::abs(v) > 1e6) return fail(key, "should be a whole number", error);
  *value = static_cast<int>(v);
  return true;
}

bool Fields::text(const char* key, std::string* value, bool required, std::string* error) const {
  const Json* j = find(key);
  if (!j) return !required || fail(key, "is missing", error);
  if (!j->is_string()) return fail(key, "should be a string", error);
  *value = j->get<std::string>();
  return true;
}

bool Fields::flag(const char* key, bool* value, std::string* error) const {
  const Json* j = find(key);
  // Flags are always optional.
  if (!j) return true;
  if (!j->is_boolean()) return fail(key, "should be true or false", error);
  *value = j->get<bool>();
  return true;
}

bool Fields::numbers(const char* key, std::size_t count, double* values, bool required,
                     std::string* error) const {
  const Json* j = find(key);
  const std::string wanted = "should be " + std::to_string(count) + " numbers";
  if (!j) return !required || fail(key, "is missing", error);
  // A wrong type and a wrong length give the same message, e.g. "should be 2 numbers".
  if (!j->is_array() || j->size() != count) return fail(key, wanted, error);
  for (std::size_t i = 0; i < count; ++i) {
    if (!(*j)[i].is_number() || !std::isfinite((*j)[i].get<double>()))
      return fail(key, wanted, error);
    // Elements before a failing one are already written into `values`.
    values[i] = (*j)[i].get<double>();
  }
  return true;
}

bool Fields::point(const char* key, double* x, double* y, bool required, std::string* error) const {
  // Seeded from x and y and copied back only on success, so an absent optional point or a bad one
  // leaves them as they were.
  double xy[2] = {*x, *y};
  if (!numbers(key, 2, xy, required, error)) return false;
  *x = xy[0];
  *y = xy[1];
  return true;
}

}  // namespace picture
