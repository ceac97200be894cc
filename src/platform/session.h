#pragma once

// How the session with the system ends: termination signals become a request to end that saves
// progress, and a lost display saves progress before the process ends at once.

#include <functional>

namespace plat {

// SIGTERM, SIGINT and SIGHUP from now on only note a request to end (see TakeEndRequest).
void InstallEndSignalHandlers();
void RestoreEndSignalHandlers();
// True once after one of those signals arrived.
bool TakeEndRequest();
// Readable while a signal is noted and not yet taken, for waits that watch descriptors.
int EndRequestDescriptor();

// What saves the player's progress when the program must end without its normal way out. Runs at
// most once per registration.
void SetEmergencySave(std::function<void()> save);
void RunEmergencySave();

}  // namespace plat
