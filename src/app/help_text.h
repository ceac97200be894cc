#pragma once

// What the game tells people about itself, in one place for `--help` and the manual page, so that
// the two cannot drift apart. Plain text; a term's first word is what is typed or pressed, the rest
// its argument.

#include <span>

struct HelpItem {
  const char* term;
  const char* text;
};

struct HelpSection {
  const char* title;  // as --help writes it; the manual page writes it in capitals
  const char* intro;  // a sentence before the items, or empty
  std::span<const HelpItem> items;
};

// One line: what the game is.
const char* HelpSummary();
// The command-line options: the first section of both --help and the manual page.
std::span<const HelpItem> HelpOptions();
// Everything after the options: keys, the grown-ups' menu, where progress is kept.
std::span<const HelpSection> HelpSections();
