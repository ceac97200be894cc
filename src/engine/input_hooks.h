#pragma once

#include <string>

class PComponent;

// The class name of a screen ("S_Trans"), or empty for none.
std::string ScreenClassName(const PComponent* screen);

// Lets scripted input click the current screen's clear buttons by value, ask for the current
// screen by name, and end the run.
void InstallInputScriptHooks();
