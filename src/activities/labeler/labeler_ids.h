#pragma once

#include "engine/score_keeping.h"

// The Labeler's libraries and the numbers of what it plays from them.
namespace labeler {

inline constexpr const char* kMain = "l_main.rsc";    // the shop, crates, pails, Quillby, scenes
inline constexpr const char* kObjects = "l_obj.rsc";  // the word pictures and their screen infos
inline constexpr const char* kSounds = "l_sfx.rsc";   // effects and Quillby's lines
inline constexpr const char* kRewards = "l_rew.rsc";
inline constexpr const char* kWalkShared = "lwalkpre.rsc";
// Quillby saying every word and letter sound, with his mouth following it (the talking guide).
// He stands by the door facing left, towards the crates, so he says them facing left too.
inline constexpr const char* kGuide = "guide.rsc";
inline constexpr int kGuideWords = 1500;        // sequence n + 1 says word n of the word table
inline constexpr int kGuideWordSound = 1001;    // + n
inline constexpr int kGuideLetters = 1600;      // sequence n says letter n of the alphabet (a is 1)
inline constexpr int kGuideLetterSound = 1204;  // + the letter's character code

inline constexpr int kBackground = 3000;
// Earnest's board hangs on the wall left of the crates, above the pails and Quillby's walks.
inline constexpr ScorePlaces kScorePlaces = {{0, -104}, {0, 0}, {0, 0}};
inline constexpr int kSign = 3001;
inline constexpr int kShelf = 3002;
inline constexpr int kHost = 3114;  // Quillby standing at his place
inline constexpr int kBoards = 3562;
inline constexpr int kLights[3] = {3564, 3563, 3565};
inline constexpr int kCrateFronts = 3567;
inline constexpr int kCratesIn = 3566, kCratesInDust = 3570;
inline constexpr int kCratesOut = 3569, kCratesOutDust = 3568;
inline constexpr int kPailsFive = 3619, kPailsEleven = 3620;
inline constexpr int kOptionsButton = 3871;
inline constexpr int kEntrance = 3501, kEntranceBell = 3502;
inline constexpr int kDemoFirst = 3520;  // + level (0 to 3)
inline constexpr int kHintFirst = 3530;  // + 2 x level + flag
inline constexpr int kEncourage[2] = {3540, 3541};
inline constexpr int kCongratsFirst = 3551;

// lwalkpre.rsc: taking the letter, the pail's twinkle, and the turn home from crate 0, 1, 2.
inline constexpr int kPickUp = 3607, kPailTwinkle = 3647, kTurnFirst = 3604;
// A walk library: to the pail at walk position p, then from there to crate c. Each library is
// opened alone, so the numbers of positions 11 to 15 may repeat those of other libraries.
inline constexpr int kToPailFirst = 3608;   // + p
inline constexpr int kToCrateFirst = 3571;  // + 3 p + c

// l_sfx.rsc
inline constexpr int kSteps = 3025, kPickSound = 3026, kHum = 3027, kCarrySteps = 3028;
inline constexpr int kPlaceSound = 3046;

// Screen infos of l_main.rsc.
inline constexpr int kEntranceInfo = 12001, kCratesInInfo = 12053, kCratesOutInfo = 12052;
inline constexpr int kDemoInfo = 12024, kHintInfo = 12028, kHintInfoTop = 12034;
inline constexpr int kCongratsInfo = 12036;
inline constexpr int kEncourageInfo[2] = {12051, 12045};

// The clear buttons' values.
inline constexpr int kHostButton = 101, kPopButton = 102, kFirstBucket = 201, kFirstPicture = 301,
                     kFirstSlot = 401;

// Where Quillby's feet are when he stands at his place: the guide's sayings are placed there.
inline constexpr int kHostFeetX = 566, kHostFeetY = 330;

// Depths.
inline constexpr int kPictureDepth = 30, kHostDepth = 60, kTextDepth = 80, kButtonDepth = 120;

}  // namespace labeler
