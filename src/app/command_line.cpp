/*
 * Turns the argument list into a CommandLine and writes the --help text. ParseCommandLine walks
 * the arguments once. It sets flags, takes the next argument as a value where an option needs one,
 * and stops at the first problem it records in error, so the caller must check error before
 * anything else. CommandLineHelp lays out the items from help_text in two columns and wraps each
 * description at 79 columns.
 */
#include "app/command_line.h"

#include <charconv>
#include <sstream>
#include <string>

#include "app/help_text.h"

namespace {

// Program time is a 32-bit millisecond count that wraps after about 49.7 days; a limit past what it
// reaches would never end the run, so the limit stays a round figure below the wrap.
constexpr long kMaxQuitAfterMs = 4'000'000'000L;

// Accepts only a whole decimal number that fills the text and lies in [low, high]. An empty text,
// a leading blank or '+', or trailing characters as in "600x2" make it fail, and out is left
// untouched on failure.
bool parseNumber(const std::string& text, long* out, long low, long high) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return false;
  *out = value;
  return true;
}

// Splits at the first 'x', so "800x600" gives 800 and 600. "800x", "x600" and "800x600x2" fail, as
// does any side outside 1 to 16384. The sizes are written only when both sides parse.
bool parseScreen(const std::string& text, int* width, int* height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), &w, 1, 16384) ||
      !parseNumber(text.substr(x + 1), &h, 1, 16384))
    return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kTextColumn = 21;

// Appends text as lines of at most kLineWidth columns, each indented by `indent` blanks, and
// continues a line already begun (the current line is `begun` columns long).
void appendWrapped(std::string* out, const std::string& text, std::size_t indent,
                   std::size_t begun = 0) {
  std::istringstream words(text);
  std::string word;
  std::size_t column = begun;
  if (begun == 0) {
    out->append(indent, ' ');
    column = indent;
  }
  bool first = true;
  while (words >> word) {
    // The first word of a line is never moved, so a word longer than the line runs past column 79
    // rather than leaving an empty line behind it.
    if (!first && column + 1 + word.size() > kLineWidth) {
      *out += "\n" + std::string(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      *out += ' ';
      ++column;
    }
    *out += word;
    column += word.size();
    first = false;
  }
  *out += '\n';
}

// "  TERM   text", the text in its own column; a long term gets a line of its own.
void appendItem(std::string* out, const HelpItem& item) {
  std::string line = "  " + std::string(item.term);
  // The text column starts at 21 and wants two blanks before it, so terms of up to 17 characters
  // share the line. "--sound-out FILE" (16) is padded to column 21, while "closing the window"
  // (18) gets its own line and its text starts on the next one.
  if (line.size() + 2 > kTextColumn) {
    *out += line + "\n";
    appendWrapped(out, item.text, kTextColumn);
    return;
  }
  line.resize(kTextColumn, ' ');
  *out += line;
  appendWrapped(out, item.text, kTextColumn, kTextColumn);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last fails its test and falls through to "unknown
    // option". Later options override earlier ones, so "--fullscreen --windowed" ends windowed.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--headless") {
      result.platform.headless = true;
    } else if (arg == "--fullscreen") {
      result.platform.fullscreen = true;
    } else if (arg == "--windowed") {
      result.platform.fullscreen = false;
    } else if (arg == "--help" || arg == "-h") {
      result.help = true;
    } else if (arg == "--version") {
      result.version = true;
    } else if (arg == "--screen" && hasValue) {
      if (!parseScreen(args[++i], &result.platform.width, &result.platform.height))
        result.error = "--screen wants WIDTHxHEIGHT, for example 800x600";
    } else if (arg == "--start" && hasValue) {
      result.startScreen = args[++i];
    } else if (arg == "--input" && hasValue) {
      result.inputFile = args[++i];
    } else if (arg == "--record" && hasValue) {
      result.recordFile = args[++i];
    } else if (arg == "--sound-out" && hasValue) {
      result.platform.soundOut = args[++i];
    } else if (arg == "--report") {
      result.report = true;
    } else if (arg == "--stats") {
      result.stats = true;
    } else if (arg == "--renderer" && hasValue) {
      const std::string& kind = args[++i];
      if (kind == "software")
        result.platform.renderer = plat::Renderer::Software;
      else if (kind == "accelerated")
        result.platform.renderer = plat::Renderer::Accelerated;
      else
        result.error = "--renderer wants software or accelerated";
    } else if (arg == "--quit-after" && hasValue) {
      if (!parseNumber(args[++i], &result.quitAfterMs, 0, kMaxQuitAfterMs))
        result.error = "--quit-after wants a number of milliseconds from 0 to " +
                       std::to_string(kMaxQuitAfterMs);
    } else {
      result.error = "unknown option: " + arg;
    }
    if (!result.error.empty()) break;
  }
  return result;
}

std::string CommandLineHelp() {
  std::string help = "Usage: quillby [OPTION]...\n" + std::string(HelpSummary()) + "\n\n";
  for (const HelpItem& item : HelpOptions()) appendItem(&help, item);
  for (const HelpSection& section : HelpSections()) {
    help += "\n" + std::string(section.title) + ":\n";
    if (*section.intro) appendWrapped(&help, section.intro, 2);
    for (const HelpItem& item : section.items) appendItem(&help, item);
  }
  return help;
}
