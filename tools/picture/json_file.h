#pragma once

// Reading the JSON sources of the art (rigs, poses, scenes) with messages that name the file and
// the field, never an exception.

#include <nlohmann/json.hpp>
#include <string>

namespace picture {

using Json = nlohmann::json;

bool ReadJson(const std::string& path, Json* json, std::string* error);

// A file named inside `from` (a path relative to that file's folder, or absolute).
std::string BesideFile(const std::string& from, const std::string& name);

// Checked fields: false with "<where>: <key> ..." when present with the wrong type. An absent
// optional field leaves the value as it was; an absent required one is an error.
class Fields {
 public:
  Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}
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
  const std::string& where() const { return where_; }

 private:
  bool fail(const char* key, const char* wanted, std::string* error) const;
  const Json& object_;
  std::string where_;
};

}  // namespace picture
