#pragma once

// Reads one value of a settings file in the "[section]" and "key=value" layout. Sections and keys
// match without regard to case; the value is trimmed of blanks and of one pair of enclosing quotes.

#include <string>

std::string OMReadProfileString(const std::string& path, const std::string& section,
                                const std::string& key, const std::string& fallback);
