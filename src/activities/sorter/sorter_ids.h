#pragma once

#include "engine/score_keeping.h"

// The Sorter's library and the numbers of what it plays from it (content/sorter/).
namespace sorter {

inline constexpr const char* kLibrary = "sorter.rsc";  // pictures, sounds and screen infos
// The talking guide: Quillby saying each word of the table and each letter sound.
inline constexpr const char* kGuideLibrary = "guide.rsc";
// Quillby stands facing left, towards the machine and the box, so he says the words facing left.
inline constexpr int kGuideWords = 1500;      // sequence n + 1 says word n
inline constexpr int kGuideWordSound = 1001;  // + n
inline constexpr int kGuideLetters = 1300;    // sequence n says letter n (a is 1); WAVE 1300 + n
inline constexpr int kGuideRate = 15;         // frames a second

inline constexpr int kBackground = 2000;
// Earnest's board hangs on the wall right of the box, Earnest stands under the belt by the
// machine, and Deridi perches by the shelf: clear of the machine, Mit, Quillby, the belt and bin.
inline constexpr ScorePlaces kScorePlaces = {{424, -68}, {89, 4}, {100, 100}};
// Where the guide's feet stand: the speaking animations of guide.rsc are placed by them.
inline constexpr int kGuideFeetX = 330, kGuideFeetY = 462, kGuideDepth = 8;

// Screen infos.
inline constexpr int kBigRewardSeven = 11000;
inline constexpr int kEntranceScreen = 11006;       // + level: the demonstrations
inline constexpr int kHelpScreen = 11011;           // + 2 x (level - 1) + loser
inline constexpr int kHelpNoBoxScreen = 11021;      // + 1 in mode 0
inline constexpr int kLetterButtonsScreen = 11033;  // + pattern level
inline constexpr int kMitScreen = 11037;
inline constexpr int kLilRewardScreen = 11042;      // + n, 1 to 4
inline constexpr int kPatternRewardScreen = 11046;  // + pattern level
inline constexpr int kLoseScreen = 11049;           // + pattern level
inline constexpr int kSayPatternScreen = 11052;     // + pattern level
inline constexpr int kRestingScreen = 11100;
inline constexpr int kMechanicsScreen = 11101;
inline constexpr int kJumpScreen = 11102;
inline constexpr int kIdleScreen = 11103;
// Big rewards 1 to 7.
inline constexpr int kBigRewardScreens[7] = {11023, 11024, 11027, 11026, 11025, 11028, 11000};

// Clear-button values.
inline constexpr int kPatternButton = 2500, kShelfButton = 2501, kWordButton = 2502,
                     kTrashButton = 2503;
inline constexpr int kFirstLetterButton = 2650;  // + 0 for a to 25 for z

// Animations.
inline constexpr int kEar = 2502, kBin = 2503, kSign = 2504, kBelt = 2505, kLight = 2506;
inline constexpr int kPopThing = 2507, kMitSitting = 2508, kWheel = 2510, kGuide = 2511;
inline constexpr int kBeltStill = 2512, kChart = 2513;
inline constexpr int kEntranceWalk = 2514, kEntranceMit = 2515, kEntranceMachine = 2516;
inline constexpr int kDemoAnim = 2516;  // + level
inline constexpr int kGoOn = 2549, kGoOff = 2550;
inline constexpr int kBoxCrank = 2552, kWheelTurn = 2554, kBoxTrash = 2555, kBoxResting = 2556;
inline constexpr int kLetterAnim = 2553;  // + the letter's character code: 2650 for a
inline constexpr int kMitTickle = 2566;
inline constexpr int kLetterPanel = 2574;  // + pattern level
inline constexpr int kBoxToShelf = 2580;   // + shelf place, 1 to 5
inline constexpr int kJumpMit = 2603, kJumpGuide = 2604, kJumpPost = 2605;
inline constexpr int kPatternAnim = 2608;    // + pattern level
inline constexpr int kShelfBox = 2611;       // + shelf place, 1 to 5
inline constexpr int kLoseAnim = 2616;       // + pattern level
inline constexpr int kLilRewardAnim = 2619;  // + n, 1 to 4
inline constexpr int kPatternReward = 2623;  // + pattern level
inline constexpr int kHelpAnim = 2630;       // + 2 x (level - 1) + loser
inline constexpr int kHelpNoBoxAnim = 2640;  // + 1 in mode 0
inline constexpr int kBigRewardAnim = 2679;  // + big reward, 1 to 7
inline constexpr int kShelfEmpty = 2690;     // + boxes on the shelf, 1 to 5

// Idle animations and their chances (the animation plays one time in `chance` when chosen).
struct IdleEntry {
  int animation, chance;
};
inline constexpr IdleEntry kIdleTable[7] = {{2559, 1}, {2560, 1}, {2562, 1}, {2561, 1},
                                            {2602, 1}, {2565, 5}, {2606, 1}};
inline constexpr int kMitJumps = 2602, kMitWaves = 2565, kPuff = 2561, kClock = 2606;

// Sounds.
inline constexpr int kCrankSound = 2070, kTrashSound = 2072, kGoSound = 2073;
inline constexpr int kRightSound = 2076, kWrongSound = 2077;
inline constexpr int kPatternSentence = 2750;  // + 26 x (pattern level - 1) + letter (a is 0)

// Sequencer tags of what a scene loads and unloads.
inline constexpr int kTagLetters = 3, kTagEntrance = 4, kTagJump = 5, kTagReward = 6,
                     kTagMechanics = 7, kTagHelp = 8, kTagMit = 9, kTagShelfEmpty = 10,
                     kTagIdle = 14, kTagPattern = 15, kTagWord = 16, kTagLose = 17, kTagDemo = 2;

// Seconds a box waits on the belt at speeds 0 to 3 (0: for ever).
inline constexpr int kDelay[4] = {0, 5, 3, 2};

}  // namespace sorter
