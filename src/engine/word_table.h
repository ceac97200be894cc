#pragma once

// The 214 three-letter words that the Sorter and the word train play with, in lower case and table
// order, back to back without separators: word i is the three letters from 3 x i.
constexpr int kWordTableWords = 214;
extern const char kWordTable[3 * kWordTableWords + 1];
