#pragma once

// The main menu's libraries and the numbers of what it plays from them.
namespace main_menu {

inline constexpr const char* kPictures = "mainmenu.rsc";  // pictures, animations, screen infos
inline constexpr const char* kSounds = "mmsnd.rsc";

inline constexpr int kMusic = 421;
inline constexpr int kQuillby = 472;       // the Quillby who says the welcome again
inline constexpr int kOptionsThing = 475;  // the pop-up button
inline constexpr int kHouseStar = 467;     // over Quillby's door once every activity is complete
// Quillby's spoken welcome, one line per welcome scene, stopped when the child skips the scene.
inline constexpr int kWelcomeSpeech[3] = {423, 424, 425};

}  // namespace main_menu
