#pragma once

#include "engine/score_keeping.h"

// The word train's libraries, the numbers of what it plays from them and where its words stand.
namespace train {

inline constexpr const char* kPictures = "wtmain.rsc";  // pictures, animations, screen infos
inline constexpr const char* kSounds = "train.rsc";     // the train's and the crane's sounds
inline constexpr const char* kSpeech = "trainspc.rsc";  // Quillby's lines and his saying them
inline constexpr const char* kWords = "qb1dbs.rsc";     // every word, spoken
inline constexpr const char* kGuide = "guide.rsc";      // Quillby saying every word
inline constexpr const char* kKit = "kit.rsc";          // the rewards every activity shares

inline constexpr int kBackground = 4000, kPalette = 4000;
// Earnest and his board stand on the station's roof in the sky, clear of the engine, Quillby,
// the boxes and the crane; Deridi perches on the first car, his banner over the hills.
inline constexpr ScorePlaces kScorePlaces = {{0, -279}, {0, -289}, {190, 208}};
inline constexpr int kRestScreen = 13042, kEnterScreen = 13014, kSneezeScreen = 13041,
                     kBlinkScreen = 13043, kLeaveScreen = 13044, kFirstCraneScreen = 13025;

inline constexpr int kGuideAO = 4501, kEngineAO = 4502, kSneezeAO = 4503, kOptionsAO = 4504;
inline constexpr int kFirstBoxAO = 4553, kFirstCarAO = 4556;
inline constexpr int kCraneRestAO = 4536, kFirstCraneAO = 4537;
inline constexpr int kTrainInAO = 4546, kTrainOutAO = 4547;
// Blinks by kind 0, 1, 2: a bird flies by, Quillby thinks, Quillby looks up and blinks.
inline constexpr int kBlinkAO[3] = {4561, 4560, 4559};

// Sounds of "train.rsc".
inline constexpr int kRightSound = 4106, kFallSound = 4105;

// Quillby's lines in "trainspc.rsc": each is an animation and the sound of the same number.
inline constexpr int kWelcome = 4601, kSign = 4602, kDemo = 4603, kLetsGo = 4604, kHint = 4605,
                     kOops = 4606, kTryAgain = 4607, kFirstLost = 4608, kLostLines = 2,
                     kFirstCarCheer = 4610, kCarCheers = 3, kFirstFullCheer = 4613, kFullCheers = 4,
                     kThreeTrains = 4617, kFireworksLine = 4618, kParadeLine = 4619,
                     kStarReader = 4620, kNextTrain = 4621, kBlessYou = 4622;

// Quillby saying a word: sequence n + 1 of this animation of "guide.rsc" says word n of the table.
inline constexpr int kGuideWords = 1000;
// Where Quillby stands (his feet): the guide's animations are placed there.
inline constexpr int kGuideX = 110, kGuideY = 298;

// The kit's rewards, placed by their origins.
inline constexpr int kKitStars = 100, kKitConfetti = 101, kKitFireworks = 102, kKitParade = 103;
inline constexpr int kKitCheer = 100, kKitLaunch = 101;

// The seven text slots: 0 the engine's sign, 1 to 3 the boxes, 4 to 6 the cars.
struct Slot {
  int x, y, width, height;
};
inline constexpr Slot kSlots[7] = {{120, 366, 88, 54}, {247, 141, 82, 44}, {387, 141, 82, 44},
                                   {527, 141, 82, 44}, {240, 366, 96, 54}, {380, 366, 96, 54},
                                   {520, 366, 96, 54}};
inline constexpr int kSignDepth = 60, kCarDepth = 90, kCarriedDepth = 80;

// The values of the clear buttons.
inline constexpr int kHintButton = 101, kOptionsButton = 102, kSneezeButton = 105,
                     kFirstBoxButton = 106;
// Space asks for the word to change again: a value of the key alone, no button has it.
inline constexpr int kSayAgain = 109;

}  // namespace train
