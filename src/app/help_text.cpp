/*
 * Holds every text of the --help output as static tables, which HelpOptions and HelpSections hand
 * out as spans, so the data lives for the whole run. CommandLineHelp prints the options first.
 * Then, for each section, it prints the title, the intro when there is one, and the items, in the
 * order of these arrays.
 */
#include "app/help_text.h"

namespace {

// The order here is the order on screen. Terms of up to 17 characters keep their text on the same
// line, while longer ones, like "~/.local/share/quillby/", take a line of their own.
constexpr HelpItem kOptions[] = {
    {"--fullscreen", "fill the whole display (Alt+Enter switches while playing)"},
    {"--windowed", "play in a window (the default)"},
    {"--screen WxH", "the game's screen size in pixels (default 640x480)"},
    {"--headless", "run without a display, on a virtual clock (for tests)"},
    {"--quit-after MS", "stop after MS milliseconds of program time"},
    {"--start NAME", "begin at the screen of that class name instead of the logo"},
    {"--input FILE", "play the timed input written in FILE (see the README)"},
    {"--record FILE", "write this session's input to FILE, to be played with --input"},
    {"--report", "print every player's levels and scores from qb1.dat and exit"},
    {"--renderer KIND", "software (the default: light, quick to start) or accelerated"},
    {"--stats", "print the loop's wake-ups, frames and uploads at exit"},
    {"--sound-out FILE",
     "write what the game plays to FILE (a 16-bit WAV at 22050 Hz), in program time"},
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

constexpr HelpItem kKeys[] = {
    {"Alt+Enter", "switch between a window and the full screen"},
    {"a click", "skips a passage between two screens"},
    {"Esc", "in the grown-ups' menu: asks whether to stop playing"},
    {"closing the window", "ends the game; once a child has signed in, it asks first"},
};

constexpr HelpItem kGrownUpsMenu[] = {
    {"sound", "the game's sounds and voices on or off"},
    {"word category", "which group of words the activities use"},
    {"Sorter speed", "how fast the word sorter runs (four speeds)"},
    {"Sorter mode", "switches between the word sorter's two ways of playing"},
    {"levels", "the level of each activity; a lower level plays it again"},
    {"main menu", "back to the main menu"},
    {"sign-in", "back to the sign-in, for another child"},
    {"exit", "asks whether to stop playing"},
};

// Descriptions longer than the 58 columns left after the text column wrap onto lines indented to
// column 21.
constexpr HelpItem kFiles[] = {
    {"~/.local/share/quillby/",
     "each user's data folder ($XDG_DATA_HOME/quillby/ when that is set): the installed game "
     "makes it and keeps progress and settings there"},
    {"qb1.dat",
     "the players and their progress, saved at sign-in, on a won level, on a change "
     "in the grown-ups' menu and at the end; qb1.dat.bak is the save before"},
    {"qb1.ini",
     "optional settings: CDDrive= in section [Quillby 1 - CD] names another folder of "
     "the game's libraries"},
    {"share/quillby/", "the game's libraries (*.rsc), beside the program's bin/ folder"},
};

// An empty intro makes CommandLineHelp skip the intro line, so Keys and Files go from their title
// straight to their items.
constexpr HelpSection kSections[] = {
    {"Keys", "", kKeys},
    {"Grown-ups' menu",
     "The pop-up button on each screen opens a menu for grown-ups with these choices:",
     kGrownUpsMenu},
    {"Files", "", kFiles},
};

}  // namespace

// The summary is printed right after the usage line and followed by a blank line.
const char* HelpSummary() {
  return "An early-reading game for children of four to seven.";
}

std::span<const HelpItem> HelpOptions() {
  return kOptions;
}

std::span<const HelpSection> HelpSections() {
  return kSections;
}
