/*
 * Reads the line-based input script into InputEvent records, and maps between characters, key
 * names and virtual keys. ParseInputScript splits the text into lines, skips blank and comment
 * lines, and hands each line to parseLine. parseLine takes the time with parseInt and the verb
 * with nextWord, then reads that verb's arguments. The first failing line, or a time earlier than
 * the line before it, ends the parse. KeyForCharacter and KeyName serve both the parser and the
 * recorder, and both rest on CharacterForKey.
 */
#include "platform/input_script.h"

#include <charconv>
#include <sstream>

#include "platform/constants.h"
#include "platform/keys.h"
#include "platform/regular_file.h"

namespace plat::script {
namespace {

struct NamedKey {
  const char* name;
  int virtualKey;
};

// Names are tried before the F-key and one-character forms, and KeyName searches this table first,
// so VK_SPACE is written "Space" rather than as a space.
constexpr NamedKey kNamedKeys[] = {
    {"Esc", VK_ESCAPE},  {"Enter", VK_RETURN},  {"Backspace", VK_BACK}, {"Tab", VK_TAB},
    {"Space", VK_SPACE}, {"Up", VK_UP},         {"Down", VK_DOWN},      {"Left", VK_LEFT},
    {"Right", VK_RIGHT}, {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},  {"Home", VK_HOME},
    {"End", VK_END},     {"Delete", VK_DELETE}, {"Insert", VK_INSERT},
};

// The whole text must be one number in [low, high]. "12" passes; "", " 12", "12a" and "+5" fail,
// since from_chars takes no sign '+' or blanks.
bool parseInt(const std::string& text, long low, long high, long* out) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return false;
  *out = value;
  return true;
}

bool parseKey(std::string name, InputEvent* event) {
  for (;;) {
    // Prefixes may repeat in any order and are stripped only when something follows, so "Ctrl-"
    // alone is looked up whole and fails. "Ctrl-Alt-F4" sets control and alt, then gives VK_F1 +
    // 3.
    if (name.size() > 5 && name.compare(0, 5, "Ctrl-") == 0) {
      event->control = true;
      name.erase(0, 5);
    } else if (name.size() > 4 && name.compare(0, 4, "Alt-") == 0) {
      event->alt = true;
      name.erase(0, 4);
    } else {
      break;
    }
  }
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) {
      event->virtualKey = k.virtualKey;
      return true;
    }
  long f = 0;
  // "F12" passes but "F13" and "F0" fail; a lone "F" falls through to the one-character case as a
  // shifted letter.
  if (name.size() >= 2 && name[0] == 'F' && parseInt(name.substr(1), 1, 12, &f)) {
    event->virtualKey = VK_F1 + static_cast<int>(f) - 1;
    return true;
  }
  return name.size() == 1 && KeyForCharacter(name[0], &event->virtualKey, &event->shift);
}

// Splits off the next word; the rest keeps everything after one separating space.
std::string nextWord(std::string* rest) {
  // Leading blanks are skipped, and the rest begins after exactly one separator. For "type  hi"
  // the word is "type" and the rest is " hi", so the typed text keeps its leading space.
  const auto start = rest->find_first_not_of(" \t");
  if (start == std::string::npos) {
    rest->clear();
    return {};
  }
  const auto end = rest->find_first_of(" \t", start);
  std::string word =
      rest->substr(start, end == std::string::npos ? std::string::npos : end - start);
  *rest = end == std::string::npos ? std::string() : rest->substr(end + 1);
  return word;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// One line's event; an empty reason means it was read.
std::string parseLine(std::string rest, InputEvent* event) {
  long ms = 0;
  // The range 0 to 0xFFFFFFFF is what fits in the event's 32-bit time.
  if (!parseInt(nextWord(&rest), 0, 0xFFFFFFFFL, &ms)) return "a time in milliseconds comes first";
  event->ms = static_cast<std::uint32_t>(ms);
  const std::string verb = nextWord(&rest);
  // A comment runs to the end of the line, except in typed text, where "#" is a character, and
  // for a key, whose name may be "#".
  if (verb != "type" && verb != "key") rest = rest.substr(0, rest.find('#'));
  using K = InputEvent::Kind;
  static const struct {
    const char* name;
    K kind;
  } kPointVerbs[] = {{"click", K::Click},
                     {"dclick", K::DoubleClick},
                     {"down", K::Down},
                     {"up", K::Up},
                     {"move", K::Move}};
  for (const auto& v : kPointVerbs) {
    if (verb != v.name) continue;
    event->kind = v.kind;
    long x = 0, y = 0;
    // Coordinates stay in the signed 16-bit range because the input layer packs them into
    // MAKELPARAM halves. Nothing but a comment may follow Y.
    if (!parseInt(nextWord(&rest), -32768, 32767, &x) ||
        !parseInt(nextWord(&rest), -32768, 32767, &y) || !trimmed(rest).empty())
      return verb + " wants X Y";
    event->x = static_cast<int>(x);
    event->y = static_cast<int>(y);
    return {};
  }
  if (verb == "key") {
    event->kind = K::Key;
    const std::string name = nextWord(&rest);
    // The key line's comment is cut only after the name. "key a # note" reads 'a', while "key #
    // note" fails on "note"; a '#' key with a comment needs "key # # note".
    rest = rest.substr(0, rest.find('#'));
    if (!trimmed(rest).empty() || !parseKey(name, event)) return "no key is named \"" + name + "\"";
    return {};
  }
  if (verb == "type") {
    event->kind = K::Type;
    // The text may end in spaces on purpose.
    if (rest.empty()) return "type wants text";
    for (const char c : rest) {
      int vk = 0;
      bool shift = false;
      if (!KeyForCharacter(c, &vk, &shift)) return std::string("no key types '") + c + "'";
    }
    event->text = rest;
    return {};
  }
  if (verb == "button") {
    event->kind = K::Button;
    long value = 0;
    // Any int is accepted, negative ones included.
    if (!parseInt(trimmed(rest), -2147483647L - 1, 2147483647L, &value))
      return "button wants a number";
    event->value = static_cast<int>(value);
    return {};
  }
  if (verb == "shot" || verb == "screen") {
    event->kind = verb == "shot" ? K::Shot : K::Screen;
    event->text = trimmed(rest);
    if (event->text.empty()) return verb + (verb == "shot" ? " wants a file" : " wants a name");
    return {};
  }
  if (verb == "menu") {
    event->kind = K::Menu;
    event->text = trimmed(rest);
    if (event->text.empty()) return "menu wants a path of item texts";
    return {};
  }
  if (verb == "quit") {
    event->kind = K::Quit;
    if (!trimmed(rest).empty()) return "quit takes nothing more";
    return {};
  }
  // A line holding only a time gets its own reason, apart from an unknown verb.
  return verb.empty() ? "an event follows the time" : "unknown event \"" + verb + "\"";
}

}  // namespace

bool KeyForCharacter(char c, int* virtualKey, bool* shift) {
  // Tries keys 1 to 255, unshifted before shifted for each, and the lowest match wins. Keypad keys
  // are never chosen.
  for (int vk = 1; vk < 256; ++vk)
    for (const bool s : {false, true})
      if (CharacterForKey(vk, s, false, false) == static_cast<unsigned char>(c) &&
          !(vk >= VK_NUMPAD0 && vk <= VK_DIVIDE)) {
        *virtualKey = vk;
        *shift = s;
        return true;
      }
  return false;
}

std::string KeyName(int virtualKey, bool shift) {
  for (const NamedKey& k : kNamedKeys)
    if (k.virtualKey == virtualKey) return k.name;
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12)
    return "F" + std::to_string(virtualKey - VK_F1 + 1);
  const int c = CharacterForKey(virtualKey, shift, false, false);
  // Control characters and values from 127 up have no name. Space never reaches here because the
  // table names it first. RecordKey skips any key whose name is empty.
  if (c <= ' ' || c >= 127) return {};
  return std::string(1, static_cast<char>(c));
}

bool ParseInputScript(const std::string& text, std::vector<InputEvent>* events,
                      std::string* error) {
  events->clear();
  std::istringstream lines(text);
  std::string line;
  std::uint32_t last = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    // A trailing CR is dropped so CRLF files read. The line number counts every line, skipped ones
    // too, so reasons point at lines of the file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    InputEvent event;
    event.line = number;
    const std::string reason = parseLine(line.substr(start), &event);
    // A time equal to the one before is accepted. A line that fails to parse reports its own
    // reason, not the time.
    if (reason.empty() && event.ms < last) {
      *error = "line " + std::to_string(number) + ": the time goes back";
      return false;
    }
    if (!reason.empty()) {
      *error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    last = event.ms;
    events->push_back(event);
  }
  return true;
}

bool ReadInputScript(const std::string& path, std::vector<InputEvent>* events, std::string* error) {
  // Far beyond any session a person could play; a larger file is not a script.
  constexpr std::size_t kLargestScript = 16u << 20;
  std::string text;
  const ReadResult read = ReadRegularFile(path, kLargestScript, &text);
  if (read != ReadResult::kRead) {
    *error = "cannot read " + path + ": it " + ReadProblem(read, kLargestScript);
    return false;
  }
  if (!ParseInputScript(text, events, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace plat::script
