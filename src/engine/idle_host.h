#pragma once

class Sequencer;

// A screen's host idles (breathes, blinks, looks about) while the screen waits. Shown again after
// a scene, he stands held on a frame; this starts his loop again. A host that played to its end (a
// still picture) or is hidden is left as he is.
void KeepHostIdling(Sequencer* sequencer, int animation);
