#pragma once

#include <string>

#include "engine/player_file.h"

class PComponent;
class Sequencer;

// The library of Earnest's score board and Deridi's level scenes.
inline constexpr const char* kScoreLibrary = "score.rsc";

// Where an activity wants the score library's pictures, each as an offset from where the library
// draws it: Earnest's board with its marks (above Earnest at the bottom left), Earnest himself,
// and Deridi (perched at the top left, the level banner beside him). An activity gives them as it
// starts, so that the board and the scenes cover nothing the child plays with.
struct ScorePlaces {
  struct Shift {
    int dx = 0, dy = 0;
  };
  Shift board, earnest, deridi;
  // The offset of one animation of the score library, by the group it belongs to.
  Shift of(int animation) const;
};

// The player file's name, in the current folder.
extern std::string gDataFileName;

// Every player's progress: levels, scores and flags per activity, and the pop-up's settings, kept
// in the player file. The file is written whole to a new file that then replaces the old one (kept
// as "<name>.bak"), at sign-in, at the end, whenever a level is won and whenever a setting changes,
// so that a crash or power cut loses at most the game in play.
class ScoreKeeping {
 public:
  // The level scenes (start, end, change of level) are made by the module that has their content;
  // while one is not set, that scene is left out.
  using SceneMaker = PComponent* (*)();
  static SceneMaker makeLevelStart;   // DeridiIn
  static SceneMaker makeLevelEnd;     // DeridiOut
  static SceneMaker makeLevelChange;  // SK_Transition

  ScoreKeeping();
  ~ScoreKeeping();
  ScoreKeeping(const ScoreKeeping&) = delete;
  ScoreKeeping& operator=(const ScoreKeeping&) = delete;

  void readGameData();
  // False (and said once in a message box) when the file could not be written.
  bool writeGameData();
  // Writes the file now, for a program that is about to end abnormally (a lost display, a signal
  // noted by its handler): safe at any moment of the loop, never reports. It allocates, so a signal
  // handler itself must not call it.
  void saveNow() noexcept;
  // The sign-in screen: the roster now has count players; player signs in.
  void resetPlayerData(int count, int player);

  void activityStart(PComponent* activity, Activity which, const ScorePlaces& places = {});
  void activityEnd();
  int getLevel() const;
  // The current activity's score at a level, and whether it is complete (0 and false without one).
  int levelScore(int level) const;
  bool activityComplete() const;
  void setLevel(int level);
  void setLevel(int level, int activity);
  void startLevel();
  int incrementScore();
  int checkForNewLevel();
  void transition();
  void unloadEarnest();
  void earnestOut() {}
  bool allActivitiesComplete() const;
  int numActivitiesComplete() const;
  int demoNotDone();
  int welcomeNotDone();
  int firstPopNotDone();

  // The pop-up's settings for the current player, each saved at once.
  void setCategory(int category);
  void setSorterSpeed(int speed);
  void setSorterMode(int mode);
  // Sounds off for the rest of this run (a new run starts with them on).
  void setQuiet(bool quiet);
  bool quiet() const { return file_.header.quiet == 1; }

  int playerCount() const { return file_.header.count; }
  int playerIndex() const { return player_; }
  PlayerRecord& player() { return file_.records[static_cast<std::size_t>(player_)]; }
  const PlayerRecord& player() const { return file_.records[static_cast<std::size_t>(player_)]; }
  PlayerRecord& record(int i) { return file_.records[static_cast<std::size_t>(i)]; }
  Activity activity() const { return activity_; }
  PComponent* activityComponent() const { return activityComponent_; }
  Sequencer* scoreSequencer() const { return scoreSequencer_; }
  const ScorePlaces& places() const { return places_; }
  int previousLevel() const { return previousLevel_; }

 private:
  ActivityBlock* block();
  void keepDamaged(const std::string& damage, bool copy);

  PComponent* activityComponent_ = nullptr;
  int player_ = 0;
  Activity activity_ = kNoActivity;
  int previousLevel_ = 0;
  Sequencer* scoreSequencer_ = nullptr;
  ScorePlaces places_;
  PlayerFile file_;
  int popIntroducedThisRun_ = 0;
  // False while a damaged file could not be kept aside, or no folder takes the file.
  bool writable_ = true;
  // Each is said once a run, however often it happens.
  bool damageSaid_ = false;
  bool writeFailureSaid_ = false;
  bool scoreLibraryMissingSaid_ = false;
};

extern ScoreKeeping* gScoreKeeping;
