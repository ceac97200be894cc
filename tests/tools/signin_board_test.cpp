// The sign-in board's list colours, as its script sets them, against the committed game palette:
// every text must stand out from its ground by WCAG's 4.5:1 (content/README.md), and the list's
// ground must be the board's cream panel. A recomputed palette moves its entries; this catches a
// script whose numbers then name other colours.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

std::vector<Rgb> gamePalette() {
  std::ifstream in(std::string(QB_CONTENT) + "/palette.gpl");
  std::vector<Rgb> colours;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Rgb c{};
    if (fields >> c[0] >> c[1] >> c[2]) colours.push_back(c);
  }
  return colours;
}

// "set list NAME NUMBER" lines of the sign-in script.
std::map<std::string, int> listColours() {
  std::ifstream in(std::string(QB_CONTENT) + "/signin.mps");
  std::map<std::string, int> found;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string set, list, name;
    int value = 0;
    if (words >> set >> list >> name >> value && set == "set" && list == "list" &&
        name.find("Color") != std::string::npos)
      found[name] = value;
  }
  return found;
}

double luminance(const Rgb& c) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double v = c[i] / 255.0;
    sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SignInBoard, EveryTextOfTheListStandsOutFromItsGround) {
  const std::vector<Rgb> palette = gamePalette();
  ASSERT_EQ(palette.size(), 256u);
  std::map<std::string, int> colours = listColours();
  for (const char* name : {"listBackgroundColor", "normalTextColor", "selectedTextColor",
                           "highlightedBackgroundColor", "matchedTextColor"}) {
    ASSERT_TRUE(colours.count(name)) << "the script sets no " << name;
    ASSERT_GE(colours[name], 10) << name << " is one of the screen's static colours";
    ASSERT_LE(colours[name], 245) << name << " is one of the screen's static colours";
  }
  const auto colour = [&](const char* name) { return palette[colours[name]]; };
  const struct {
    const char* text;
    const char* ground;
  } pairs[] = {
      {"normalTextColor", "listBackgroundColor"},
      {"selectedTextColor", "highlightedBackgroundColor"},
      {"matchedTextColor", "highlightedBackgroundColor"},
      {"matchedTextColor", "listBackgroundColor"},
  };
  for (const auto& p : pairs)
    EXPECT_GE(contrast(colour(p.text), colour(p.ground)), 4.5) << p.text << " on " << p.ground;
  // The board's cream panel (#fff7eb in front_door.svg).
  EXPECT_EQ(colour("listBackgroundColor"), (Rgb{0xff, 0xf7, 0xeb}));
}

}  // namespace
