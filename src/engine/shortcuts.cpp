/*
 * Keeps a fixed table of typed-word shortcuts, each a name bound to its own copy of a link, and
 * watches the characters typed after each event. ShortCutInit clears the table, hooks
 * ShortCutRecognise in as the app's post-process event link and installs the global words, while
 * ShortCutDispose unhooks it and frees every slot. ShortCutRecognise appends each typed character
 * to a sliding buffer and runs the first slot whose name appears anywhere in it. Names marked ",#"
 * instead wait for a number ended by the Enter character, and its value is passed to the link.
 * SetShortCuts turns recognition on or off without touching the table.
 */
#include "engine/shortcuts.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/diagnostics.h"
#include "app/event.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/screen_registry.h"

namespace {

// Installs beyond 30 live shortcuts are dropped silently.
constexpr int kSlots = 30;
// Names are cut to 15 characters before ",#" is searched for, so a longer name loses its number
// mark.
constexpr std::size_t kNameSize = 16;
constexpr std::size_t kBufferSize = 64;
constexpr int kEnterKey = 0x8D;

struct Slot {
  OMLink* link = nullptr;
  std::string name;
  std::string description;
  int takesNumber = 0;
  int argument = 0;
};

struct Table {
  Slot slots[kSlots];
  int inUse = 0;  // slots ever used: the high-water mark
  std::string typed;
  // Index of the slot waiting for a number, or -1 when none is.
  int pending = -1;
  long number = 0;
  int enabled = 0;
};

Table table;

void freeSlot(Slot& slot) {
  delete slot.link;
  slot = Slot{};
}

// Shortcut targets receive an int argument; links pass their data pointer.
template <void (*Target)(int)>
void callTarget(const void*) {
  Target(0);
}

}  // namespace

void ShortCutInit() {
  table.enabled = 1;
  for (Slot& slot : table.slots) freeSlot(slot);
  table.typed.clear();
  table.pending = -1;
  table.inUse = 0;
  if (OMApp::theApp) {
    const OMLinkToFct recogniser([](const void*) { ShortCutRecognise(); });
    OMApp::theApp->postProcessEventSetLink(&recogniser);
  }
  // The table was just cleared, so the nine global words take slots 0 to 8.
  ShortCutGlobals();
}

void ShortCutGlobals() {
  const struct {
    const char* name;
    const char* description;
    void (*target)(const void*);
  } globals[] = {
      {"buddy", "Toggles BugBuddy on and off.", callTarget<BugBuddyToggle>},
      {"sort", "Jump to Sorter game.", callTarget<appSorterShortcut>},
      {"exit", "Exits the program immediately.", callTarget<appExitShortcut>},
      {"label", "Jump to Labeler game.", callTarget<appLabelerShortcut>},
      {"match", "Jump to Matchup game.", callTarget<appMatchupShortcut>},
      {"menu", "Jump to MainMenu.", callTarget<appMainMenuShortcut>},
      {"close", "Jump to Closing.", callTarget<appClosingShortcut>},
      {"logo", "Jump to Logo", callTarget<appLogoShortcut>},
      {"options", "Opens the options pop-up.", callTarget<appOptionsShortcut>},
  };
  for (const auto& g : globals) {
    // A stack temporary is enough, because ShortCutInstall stores link->copy().
    const OMLinkToFct link(g.target);
    ShortCutInstall(&link, g.name, g.description, 0);
  }
}

void SetShortCuts(int on) {
  table.enabled = on;
}

void ShortCutInstall(const OMLink* link, const char* name, const char* description, int argument) {
  if (!link || !name) return;
  int free = -1;
  // Takes the first free slot, so removed slots are reused before inUse grows.
  for (int i = 0; i < kSlots && free < 0; ++i)
    if (!table.slots[i].link) free = i;
  if (free < 0) return;
  Slot& slot = table.slots[free];
  // For example, "level,#" gives takesNumber 1 and the name "level".
  std::string copy(name, strnlen(name, kNameSize - 1));
  const auto numberMark = copy.find(",#");
  slot.takesNumber = numberMark != std::string::npos;
  if (slot.takesNumber) copy.resize(numberMark);
  slot.link = link->copy();
  slot.name = copy;
  slot.description = description ? std::string(description).substr(0, 79) : std::string();
  slot.argument = argument;
  // inUse only grows; ShortCutRemove never lowers it, so scans pass over freed slots and skip them
  // by their null link.
  if (free >= table.inUse) table.inUse = free + 1;
}

void ShortCutRemove(const char* name) {
  if (!name) return;
  for (int i = 0; i < table.inUse; ++i) {
    Slot& slot = table.slots[i];
    if (slot.link && slot.name == name) {
      freeSlot(slot);
      return;
    }
  }
}

void ShortCutDispose() {
  if (OMApp::theApp) OMApp::theApp->postProcessEventSetLink(nullptr);
  for (Slot& slot : table.slots) freeSlot(slot);
  table.typed.clear();
  table.pending = -1;
}

void ShortCutRecognise() {
  const plat::MSG event = OMEventGet();
  const int c = OMEventGetChar();
  if (event.message != plat::WM_CHAR || c == 0 || !table.enabled) return;
  // Keeps the last 64 characters by dropping the oldest.
  if (table.typed.size() >= kBufferSize) table.typed.erase(0, 1);
  table.typed.push_back(static_cast<char>(c));
  for (int i = 0; i < table.inUse; ++i) {
    Slot& slot = table.slots[i];
    // Table order decides which slot wins when several names occur in the buffer at once.
    if (!slot.link || slot.name.empty() || table.typed.find(slot.name) == std::string::npos)
      continue;
    // Clearing the buffer keeps the same name from matching again on the next character.
    table.typed.clear();
    if (slot.takesNumber) {
      table.pending = i;
    } else {
      table.pending = -1;
      slot.link->data = nullptr;
      slot.link->execute();  // may change the table (a jump or an exit): nothing is read after it
    }
    return;
  }
  if (table.pending >= 0 && c == kEnterKey) {
    Slot& slot = table.slots[table.pending];
    table.pending = -1;
    // The number may follow the name as the description writes it, after a comma ("level,3").
    const std::size_t digits = table.typed.rfind(',') == 0 ? 1 : 0;
    // The number is kept in the table so the pointer handed to the link stays valid.
    table.number = std::strtol(table.typed.c_str() + digits, nullptr, 10);
    table.typed.clear();
    if (slot.link) slot.link->execute(&table.number);
  }
}

bool ShortCutWaitingForNumber() {
  // A disabled table reports no wait, even with a slot still pending.
  return table.enabled && table.pending >= 0;
}

void appExitShortcut(int) {
  if (OMApp::theApp) OMApp::theApp->stop();
}

void appMainMenuShortcut(int) {
  JumpToScreen("MainMenu");
}
void appSorterShortcut(int) {
  JumpToScreen("Sorter");
}
void appLabelerShortcut(int) {
  JumpToScreen("Labeler");
}
void appMatchupShortcut(int) {
  JumpToScreen("MatchUp");
}
void appClosingShortcut(int) {
  JumpToScreen("Closing");
}
void appLogoShortcut(int) {
  JumpToScreen("Logo");
}

void appOptionsShortcut(int) {
  // Only over a screen that is not busy with a scene, the pop-up or the exit dialog.
  if (!gMakeOptionsPopUp || !gComponent || gSubComponent || gExitReturnComponent) return;
  gSubComponent = gMakeOptionsPopUp();
}
