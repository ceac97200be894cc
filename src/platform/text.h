#pragma once

// Outline fonts on the platform's drawing contexts: faces found with fontconfig and rendered by
// FreeType without anti-aliasing, as an 8-bit display shows them.

#include <string>

#include "platform/gdi.h"

namespace plat {

struct Font;
using HFONT = Font*;

constexpr int SYSTEM_FONT = 13;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// The system font: the desktop's sans-serif face at a small fixed size. Never deleted.
HFONT GetStockFont(int id);
// A face of that family (the default sans-serif face when empty or not found), height pixels tall.
HFONT CreateFont(int height, int weight, bool italic, bool underline, const std::string& family);
bool DeleteObject(HFONT font);  // refused while selected, and for the stock font
HFONT SelectObject(HDC hdc, HFONT font);

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmExternalLeading = 0;
};
struct SIZE {
  int cx = 0;
  int cy = 0;
};
struct ABC {
  int abcA = 0;       // space before the ink
  unsigned abcB = 0;  // width of the ink
  int abcC = 0;       // space after the ink
};

bool GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
bool GetTextExtentPoint(HDC hdc, const char* text, int length, SIZE* size);
bool GetCharABCWidths(HDC hdc, unsigned first, unsigned last, ABC* widths);
// Draws text with its top at y in the context's text colour; the background stays as it is in
// transparent mode and is filled with the background colour otherwise.
bool TextOut(HDC hdc, int x, int y, const char* text, int length);

// Whether an outline face of exactly this family name is installed.
bool IsFontFamilyInstalled(const std::string& family);
// Makes a font file's faces available to this process until it ends or the file is removed.
bool AddFontResource(const std::string& path);
bool RemoveFontResource(const std::string& path);

}  // namespace plat
