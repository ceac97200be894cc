#pragma once

class OMRegion;

// Painting straight onto the game window's screen canvas, for effects that reveal or cover the
// scene themselves (fades, irises, wipes) while the window's own copying may be switched off.

// Fills a part of the screen black.
void FillScreenBlack(const OMRegion& region);
// Brings the window's composed picture up to date without showing it.
void ComposeWindowPicture();
// Copies the part of the composed picture inside region to the screen.
void ShowComposed(const OMRegion& region);
