#pragma once

// Generators turn one source file into the bytes of one resource.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

bool HasGenerator(const std::string& name);
bool Generate(const std::string& name, const std::string& source, std::vector<std::uint8_t>* out,
              std::string* error);

// Files that generators read besides their sources (pictures, rigs, the palette), for the build's
// dependencies.
void NoteInput(const std::string& path);
const std::vector<std::string>& NotedInputs();

}  // namespace content
