#include "picture/json_file.h"

#include <cmath>
#include <fstream>

namespace picture {

bool ReadJson(const std::string& path, Json* json, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  *json = Json::parse(in, nullptr, false);
  if (json->is_discarded() || !json->is_object()) {
    *error = path + ": not a JSON object";
    return false;
  }
  return true;
}

std::string BesideFile(const std::string& from, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = from.find_last_of('/');
  return slash == std::string::npos ? name : from.substr(0, slash + 1) + name;
}

bool Fields::fail(const char* key, const char* wanted, std::string* error) const {
  *error = where_ + ": \"" + key + "\" " + wanted;
  return false;
}

const Json* Fields::find(const char* key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool Fields::number(const char* key, double* value, bool required, std::string* error) const {
  const Json* j = find(key);
  if (!j) return !required || fail(key, "is missing", error);
  if (!j->is_number() || !std::isfinite(j->get<double>()))
    return fail(key, "should be a number", error);
  *value = j->get<double>();
  return true;
}

bool Fields::integer(const char* key, int* value, bool required, std::string* error) const {
  double v = *value;
  if (!number(key, &v, required, error)) return false;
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
  if (!j) return true;
  if (!j->is_boolean()) return fail(key, "should be true or false", error);
  *value = j->get<bool>();
  return true;
}

bool Fields::numbers(const char* key, std::size_t count, double* values, bool required,
                     std::string* error) const {
  const Json* j = find(key);
  if (!j) return !required || fail(key, "is missing", error);
  if (!j->is_array() || j->size() != count)
    return fail(key, ("should be " + std::to_string(count) + " numbers").c_str(), error);
  for (std::size_t i = 0; i < count; ++i) {
    if (!(*j)[i].is_number() || !std::isfinite((*j)[i].get<double>()))
      return fail(key, ("should be " + std::to_string(count) + " numbers").c_str(), error);
    values[i] = (*j)[i].get<double>();
  }
  return true;
}

bool Fields::point(const char* key, double* x, double* y, bool required, std::string* error) const {
  double xy[2] = {*x, *y};
  if (!numbers(key, 2, xy, required, error)) return false;
  *x = xy[0];
  *y = xy[1];
  return true;
}

}  // namespace picture
