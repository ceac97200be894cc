#pragma once

class OMTrinketWindow;

// The game's one trinket window, made by the current screen's background; null between screens.
extern OMTrinketWindow* theWindow;
