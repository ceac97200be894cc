#pragma once

// Reads "ASEQ" resources back into pictures and sequences, in either byte order, for inspection.

#include <cstdint>
#include <string>
#include <vector>

#include "picture/aseq_writer.h"

namespace picture {

bool ReadAseq(const std::vector<std::uint8_t>& bytes, Animation* animation, std::string* error);

}  // namespace picture
