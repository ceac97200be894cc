#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

// Prints a strike font as the game reads it: its metrics, then each printable character's advance,
// offset and image width.
void ShowFont(const std::vector<std::uint8_t>& bytes, std::ostream& out);
