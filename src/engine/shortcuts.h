#pragma once

// Typed keyboard shortcuts: a word typed anywhere in the game runs its link (debugging jumps, the
// BugBuddy switch). Names installed with the suffix ",#" wait for a number ended by Enter.

class OMLink;

void ShortCutInit();
void ShortCutGlobals();
void SetShortCuts(int on);
void ShortCutInstall(const OMLink* link, const char* name, const char* description, int argument);
void ShortCutRemove(const char* name);
void ShortCutDispose();
// The recogniser that the application runs after each processed event.
void ShortCutRecognise();
// A shortcut's name was typed and its number is awaited: the Enter that ends it is the shortcut's.
bool ShortCutWaitingForNumber();

// Shortcut targets: stop the program at once, without asking; or drop the current screens and
// jump to another (ignored while this build has no such screen).
void appExitShortcut(int);
void appMainMenuShortcut(int);
void appSorterShortcut(int);
void appLabelerShortcut(int);
void appMatchupShortcut(int);
void appClosingShortcut(int);
void appLogoShortcut(int);
// Opens the options pop-up over the current screen.
void appOptionsShortcut(int);
