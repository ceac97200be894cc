#pragma once

// The program's error reporting: a message box that continues, or one that ends the process.

[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void BugBuddy(int on);
void BugBuddyToggle(int unused);
int BugBuddyIsOn();
