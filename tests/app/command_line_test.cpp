/*
 * Checks the command-line parser against tables of argument lists. Each table row gives the
 * arguments, whether parsing must succeed, and the screen size, quit time and mode flags that are
 * expected when it does. A separate check ties the help text to the parser: every option listed in
 * HelpOptions, given a sample argument, must parse without error, must appear in the help, and
 * every help line must fit a terminal.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/help_text.h"

namespace {

TEST(CommandLine, OptionsAndTheirMistakes) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int width, height;
    long quitAfter;
    bool headless, fullscreen;
  };
  // Rows that must fail carry zeros only as filler, since the loop skips the value checks for
  // them. A later --windowed cancels --fullscreen. --quit-after takes digits only, so a negative
  // value or trailing letters fail.
  const Case cases[] = {
      {{}, true, 640, 480, -1, false, false},
      {{"--headless", "--screen", "800x600", "--quit-after", "2500"},
       true,
       800,
       600,
       2500,
       true,
       false},
      {{"--fullscreen"}, true, 640, 480, -1, false, true},
      {{"--fullscreen", "--windowed"}, true, 640, 480, -1, false, false},
      {{"--screen", "800"}, false, 0, 0, 0, false, false},
      {{"--screen", "0x600"}, false, 0, 0, 0, false, false},
      {{"--screen", "800x600x"}, false, 0, 0, 0, false, false},
      {{"--screen"}, false, 0, 0, 0, false, false},
      {{"--quit-after", "-5"}, false, 0, 0, 0, false, false},
      {{"--quit-after", "12abc"}, false, 0, 0, 0, false, false},
      // Program time wraps below 2^32 ms: a later limit would never be reached.
      {{"--quit-after", "4000000000"}, true, 640, 480, 4000000000L, false, false},
      {{"--quit-after", "4294967295"}, false, 0, 0, 0, false, false},
      {{"--quit-after", "1099511627776"}, false, 0, 0, 0, false, false},
      {{"--bogus"}, false, 0, 0, 0, false, false},
      {{"game.mps"}, false, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    // A failure label built from the first and last arguments; an empty list gives an empty label.
    const std::string first = c.args.empty() ? "" : c.args[0] + " " + c.args.back();
    EXPECT_EQ(parsed.error.empty(), c.ok) << first;
    if (!c.ok) continue;
    EXPECT_EQ(parsed.platform.width, c.width) << first;
    EXPECT_EQ(parsed.platform.height, c.height) << first;
    EXPECT_EQ(parsed.quitAfterMs, c.quitAfter) << first;
    EXPECT_EQ(parsed.platform.headless, c.headless) << first;
    EXPECT_EQ(parsed.platform.fullscreen, c.fullscreen) << first;
  }
  EXPECT_EQ(ParseCommandLine({"--start", "S_Trans", "--headless"}).startScreen, "S_Trans");
  EXPECT_FALSE(ParseCommandLine({"--start"}).error.empty()) << "a name must follow";
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
}

TEST(CommandLine, RendererAndStats) {
  EXPECT_EQ(ParseCommandLine({}).platform.renderer, plat::Renderer::Software);
  EXPECT_FALSE(ParseCommandLine({}).stats);
  EXPECT_EQ(ParseCommandLine({"--renderer", "accelerated"}).platform.renderer,
            plat::Renderer::Accelerated);
  // When an option is repeated, the last occurrence wins.
  EXPECT_EQ(
      ParseCommandLine({"--renderer", "accelerated", "--renderer", "software"}).platform.renderer,
      plat::Renderer::Software);
  EXPECT_FALSE(ParseCommandLine({"--renderer", "opengl"}).error.empty());
  EXPECT_FALSE(ParseCommandLine({"--renderer"}).error.empty());
  EXPECT_TRUE(ParseCommandLine({"--stats", "--headless"}).stats);
}

}  // namespace

namespace {

// The help and the manual page are written from one table: each option in it must be one the
// parser takes, and the help must fit a terminal.
TEST(CommandLine, HelpListsOptionsTheParserTakesInLinesThatFit) {
  // Maps each placeholder that may follow an option in the help table to a value the parser
  // accepts.
  const std::map<std::string, std::string> samples = {
      {"WxH", "800x600"}, {"MS", "100"}, {"NAME", "S_Trans"}, {"FILE", "x"}, {"KIND", "software"}};
  for (const HelpItem& item : HelpOptions()) {
    SCOPED_TRACE(item.term);
    const std::string term = item.term;
    // A term is an option name, optionally followed by a space and one placeholder; without a
    // blank the whole term is the option.
    const std::size_t blank = term.find(' ');
    std::vector<std::string> args = {term.substr(0, blank)};
    if (blank != std::string::npos) {
      ASSERT_TRUE(samples.count(term.substr(blank + 1))) << "no sample for the argument";
      args.push_back(samples.at(term.substr(blank + 1)));
    }
    EXPECT_EQ(ParseCommandLine(args).error, "");
    // The term must start its own help line, indented by two spaces and followed by a space.
    EXPECT_NE(CommandLineHelp().find("\n  " + term + " "), std::string::npos);
  }
  std::istringstream help(CommandLineHelp());
  // 79 characters at most, so each line fits an 80-column terminal.
  for (std::string line; std::getline(help, line);) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
