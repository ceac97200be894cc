#pragma once

// Generators turn one source file into the bytes of one resource.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

bool HasGenerator(const std::string& name);
bool Generate(const std::string& name, const std::string& source, std::vector<std::uint8_t>* out,
              std::string* error);

// Series generators turn one source into a run of resources numbered from the item's own: "film"
// and "items" (content/picture_generators.h).
bool HasSeriesGenerator(const std::string& name);
bool GenerateSeries(const std::string& name, const std::string& source,
                    std::vector<std::vector<std::uint8_t>>* out, std::string* error);

// Files that generators read besides their sources (pictures, rigs, the palette), for the build's
// dependencies. Each library's build starts by forgetting those of the one before.
void NoteInput(const std::string& path);
const std::vector<std::string>& NotedInputs();
void ForgetNotedInputs();

}  // namespace content
