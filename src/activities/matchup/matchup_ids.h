#pragma once

#include "engine/score_keeping.h"

// MatchUp's libraries, the numbers of what it plays from them and where things stand.
namespace matchup {

inline constexpr const char* kScenes = "muaniinf.rsc";  // pictures, animations, screen infos
inline constexpr const char* kSounds = "musnd.rsc";
inline constexpr const char* kObjects = "muobjinf.rsc";  // the cards' pictures and screen infos
inline constexpr const char* kObjectSounds = "objsfx.rsc";
// Quillby saying a word or a letter sound: the guide's animations with their own sounds, so that
// his mouth follows what is heard and no word is synthesised twice.
inline constexpr const char* kSaying = "guide.rsc";
// Quillby stands facing left, towards the crates, so he says them facing left.
inline constexpr int kSayWord = 1500;         // sequence n + 1 says word n of the word table
inline constexpr int kSayWordSound = 1001;    // + n
inline constexpr int kSayLetter = 1600;       // sequence n says letter n of the alphabet (a is 1)
inline constexpr int kSayLetterSound = 1204;  // + the letter's character code

inline constexpr int kBackground = 1000;
// Earnest's board stands on the sand, below Mit's shelf.
inline constexpr ScorePlaces kScorePlaces = {{0, 24}, {0, 0}, {0, 0}};
inline constexpr int kHost = 1526;  // Quillby standing by the crates, drawn where he stands
inline constexpr int kHostFeet[2] = {555, 256};  // where the guide's saying is placed
inline constexpr int kCrateInside = 1717;        // an emptied crate, its pair found
inline constexpr int kCardSound = 2000;          // in kObjectSounds, as a found card plays
inline constexpr int kCardFont = 2;              // the reading font of the cards (card.font)
inline constexpr int kOpenSound = 1052;
inline constexpr int kCloseSound = 1053;

// The crates' places (each an 80 x 80 button of value 100 + its number), and the order in which
// the arrow keys visit them: row by row from the top, each row from the left.
inline constexpr int kCrateX[10] = {170, 196, 238, 261, 275, 298, 334, 360, 397, 466};
inline constexpr int kCrateY[10] = {278, 193, 112, 278, 27, 196, 111, 279, 196, 279};
inline constexpr int kCrateSize = 80;
inline constexpr int kReadingOrder[10] = {4, 2, 6, 1, 5, 8, 0, 3, 7, 9};
// A word picture is 96 pixels square: placed so that it is centred on its crate.
inline constexpr int kPictureInset = 8;
inline constexpr int kLidOffset[2] = {109, 108};

// The buttons' values.
inline constexpr int kFirstCrateButton = 100;
inline constexpr int kPopUpButton = 300;
inline constexpr int kTickleButton = 400;
inline constexpr int kHintButton = 500;

// Depths: cards under crates, a crate being opened above the others.
inline constexpr int kCardDepth = 10;
inline constexpr int kCrateDepth = 60;
inline constexpr int kOpeningDepth = 90;
inline constexpr int kHighlightDepth = 95;
inline constexpr int kButtonDepth = 10000;

}  // namespace matchup
