#include "engine/screen_info.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Reads the fields of one line after its keyword: 'd' a decimal number, 'c' one letter.
class FieldReader {
 public:
  explicit FieldReader(std::string_view rest) : rest_(rest) {}

  bool number(int* out) {
    skipBlanks();
    const char* begin = rest_.data();
    const char* end = rest_.data() + rest_.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, *out);
    if (ec != std::errc() || (ptr != end && !std::isspace(static_cast<unsigned char>(*ptr))))
      return false;
    rest_.remove_prefix(static_cast<std::size_t>(ptr - rest_.data()));
    return true;
  }

  bool letter(char* out) {
    skipBlanks();
    if (rest_.empty()) return false;
    *out = rest_.front();
    rest_.remove_prefix(1);
    return true;
  }

 private:
  void skipBlanks() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
      rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

struct Keyword {
  const char* text;
  ScreenInfoLine::Kind kind;
  const char* fields;  // 'd' number, 'c' letter
};

constexpr Keyword kKeywords[] = {
    {"PALETTE", ScreenInfoLine::kPalette, "d"},
    {"BACKGROUND", ScreenInfoLine::kBackground, "d"},
    {"HOT_ANIM", ScreenInfoLine::kHotAnim, "ddddcd"},
    {"ANINFO", ScreenInfoLine::kAnimInfo, "dcdd"},
    {"HOT_SPOT", ScreenInfoLine::kHotSpot, "ddddddcd"},
};

bool readLine(std::string_view line, ScreenInfoLine* out) {
  for (const Keyword& k : kKeywords) {
    const std::size_t length = std::strlen(k.text);
    // Only the keyword's own length is compared: "HOT_ANIMS" is a HOT_ANIM line.
    if (line.substr(0, length) != k.text) continue;
    // The rest of a longer word ("HOT_ANIMS") belongs to the keyword, not to the fields.
    std::size_t fieldsAt = length;
    while (fieldsAt < line.size() && line[fieldsAt] != ' ' && line[fieldsAt] != '\t') ++fieldsAt;
    FieldReader fields(line.substr(fieldsAt));
    ScreenInfoLine result{k.kind};
    int n = 0;
    for (const char* f = k.fields; *f; ++f) {
      const bool ok =
          *f == 'd' ? fields.number(&result.numbers[n++]) : fields.letter(&result.letter);
      if (!ok) return false;
    }
    *out = result;
    return true;
  }
  return false;
}

}  // namespace

std::vector<ScreenInfoLine> ParseScreenInfo(const std::uint8_t* text, std::size_t size) {
  std::vector<ScreenInfoLine> lines;
  if (!text) return lines;
  const std::string_view all(reinterpret_cast<const char*>(text), size);
  std::size_t start = 0;
  while (start < all.size()) {
    // A line ends at a carriage return (with or without a line feed after it) or a bare line feed.
    std::size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    if (line.substr(0, 12) == "USER_SECTION") break;
    ScreenInfoLine parsed{ScreenInfoLine::kPalette};
    if (readLine(line, &parsed)) lines.push_back(parsed);
    start = end;
    if (start < all.size() && all[start] == '\r') ++start;
    if (start < all.size() && all[start] == '\n') ++start;
  }
  return lines;
}
