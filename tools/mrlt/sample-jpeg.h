#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mirolt::tools {

// Fills `line` with the `width` opaque 0xAARRGGBB pixels of line `y`; asked for each line in turn.
using LineSource = std::function<void(int y, uint32_t* line)>;

// A picture as baseline JPEG bytes at `quality` (1…100), colour subsampled 2 × 2 as cameras and
// scanners do. Its lines are made one at a time as the encoder takes them, so the whole picture
// is never held. Throws std::runtime_error when the encoder fails (it can only run out of memory).
std::string EncodeJpeg(int width, int height, int quality, const LineSource& lines);

}  // namespace mirolt::tools
