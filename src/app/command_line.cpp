#include "app/command_line.h"

#include <charconv>
#include <string>

namespace {

// Program time is a 32-bit millisecond count that wraps after about 49.7 days; a limit past what it
// reaches would never end the run, so the limit stays a round figure below the wrap.
constexpr long kMaxQuitAfterMs = 4'000'000'000L;

bool parseNumber(const std::string& text, long* out, long low, long high) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return false;
  *out = value;
  return true;
}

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

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
  return "Usage: quillby [OPTION]...\n"
         "An early-reading game for children of four to seven.\n"
         "\n"
         "  --fullscreen       fill the whole display (Alt+Enter switches while playing)\n"
         "  --windowed         play in a window (the default)\n"
         "  --screen WxH       the game's screen size in pixels (default 640x480)\n"
         "  --headless         run without a display, on a virtual clock (for tests)\n"
         "  --quit-after MS    stop after MS milliseconds of program time\n"
         "  --start NAME       begin at the screen of that class name instead of the logo\n"
         "  --input FILE       play the timed input written in FILE (see the README)\n"
         "  --record FILE      write this session's input to FILE, to be played with --input\n"
         "  --report           print every player's levels and scores from qb1.dat and exit\n"
         "  --renderer KIND    software (the default: light, quick to start) or accelerated\n"
         "  --stats            print the loop's wake-ups, frames and uploads at exit\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n";
}
