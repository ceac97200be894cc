/*
 * Looks up one key by scanning the settings file line by line. Blank lines and lines starting with
 * ';' are skipped, and a bracketed line turns the current section on or off. The first key=value
 * line inside a matching section gives the value.
 */
#include "res/profile.h"

#include <sstream>

#include "platform/regular_file.h"

namespace {

std::string trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string OMReadProfileString(const std::string& path, const std::string& section,
                                const std::string& key, const std::string& fallback) {
  // A settings file is a few lines; one that is not a plain file of a sane size counts as none.
  constexpr std::size_t kLargestSettings = 1u << 20;
  std::string bytes;
  if (plat::ReadRegularFile(path, kLargestSettings, &bytes) != plat::ReadResult::kRead)
    return fallback;
  std::istringstream in(bytes);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      // A header without ']' turns the section off, and text after ']' is ignored. A later header
      // with the same name turns the section back on, so repeated sections are all searched.
      inSection = close != std::string::npos && sameText(trim(line.substr(1, close - 1)), section);
      continue;
    }
    const std::size_t equals = line.find('=');
    // Key lines before the first header never match.
    if (!inSection || equals == std::string::npos) continue;
    if (!sameText(trim(line.substr(0, equals)), key)) continue;
    std::string value = trim(line.substr(equals + 1));
    // Quotes are stripped only in a matching pair: "a" gives a, while "a' is kept whole.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // An empty value found here is returned as it is; fallback covers only a missing key or an
    // unreadable file.
    return value;
  }
  return fallback;
}
