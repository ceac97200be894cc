#pragma once

// Reading the JSON sources of the art (rigs, poses, scenes) with messages that name the file, the
// line and the field, never an exception: "quillby.poses:12: pose wave: no bone 'arm'".

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace picture {

using Json = nlohmann::json;

// A JSON file with the line on which each of its values starts.
class JsonFile {
 public:
  JsonFile() = default;
  JsonFile(const JsonFile&) = delete;  // the lines are kept by the values' addresses
  JsonFile& operator=(const JsonFile&) = delete;
  // False with "<path>:<line>: <what the parser saw>" when the file is not a JSON object.
  bool read(const std::string& path, std::string* error);
  const Json& root() const { return root_; }
  const std::string& path() const { return path_; }
  // The line of a value of this file's tree (0 when unknown).
  int lineOf(const Json* value) const;
  // "<path>:<line>: <context>", or "<path>: <context>" when the line is unknown.
  std::string at(const Json* value, const std::string& context) const;

 private:
  Json root_;
  std::string path_;
  std::map<const Json*, int> lines_;
};

// A file named inside `from` (a path relative to that file's folder, or absolute).
std::string BesideFile(const std::string& from, const std::string& name);

// Checked fields of one object: false with "<file>:<line>: <context>: "key" ..." when present
// with the wrong type, the line being the key's. An absent optional field leaves the value as it
// was; an absent required one is an error on the object's line.
class Fields {
 public:
  Fields(const JsonFile& file, const Json& object, std::string context)
      : file_(file), object_(object), context_(std::move(context)) {}
  bool number(const char* key, double* value, bool required, std::string* error) const;
  bool integer(const char* key, int* value, bool required, std::string* error) const;
  bool text(const char* key, std::string* value, bool required, std::string* error) const;
  bool flag(const char* key, bool* value, std::string* error) const;
  // [x, y]
  bool point(const char* key, double* x, double* y, bool required, std::string* error) const;
  // An array of numbers of the given count.
  bool numbers(const char* key, std::size_t count, double* values, bool required,
               std::string* error) const;
  const Json* find(const char* key) const;
  // An object inside this one, with its own context.
  Fields inner(const Json& object, const std::string& context) const {
    return Fields(file_, object, context);
  }
  // Where the object is, or where its key is (the object's line when the key is absent).
  std::string where() const { return file_.at(&object_, context_); }
  std::string where(const char* key) const;
  // Where one value of this object's tree is (an item of a list).
  std::string whereValue(const Json& value) const { return file_.at(&value, context_); }
  const std::string& context() const { return context_; }
  const JsonFile& file() const { return file_; }

 private:
  bool fail(const char* key, const std::string& wanted, std::string* error) const;
  const JsonFile& file_;
  const Json& object_;
  std::string context_;
};

}  // namespace picture
