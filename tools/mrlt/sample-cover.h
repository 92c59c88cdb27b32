#pragma once

#include <cstdint>
#include <string>

namespace mirolt::tools {

// One cover as JPEG bytes, determined by the seed.
std::string DrawCoverJpeg(uint64_t seed, int size);

// The same cover as the data URI an album carries.
std::string DrawCoverDataUri(uint64_t seed, int size);

}  // namespace mirolt::tools
