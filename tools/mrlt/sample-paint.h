#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirolt::tools {

// An opaque picture being drawn: 0xFFRRGGBB pixels, line after line, no gaps between lines.
struct Canvas {
  Canvas(int width, int height)
      : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  uint32_t* Line(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  const uint32_t* Line(int y) const { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }

  int width;
  int height;
  std::vector<uint32_t> pixels;
};

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// Hue in degrees (0…359), saturation and value 0…255, as colour pickers give them.
Rgb FromHsv(int hue, int saturation, int value);

struct Point {
  double x = 0;
  double y = 0;
};

// Fills the whole canvas with a gradient from `from` (at `start`) to `to` (at `end`), along the
// line between the two points; before and after them the end colours go on.
void FillLinearGradient(Canvas& canvas, Point start, Point end, Rgb from, Rgb to);

// A soft round light laid over the canvas: its colour and opacity go from the inner ones at the
// centre to the outer ones at `radius`, straight out. A disc ends at `radius`; a bar is 2 × radius
// long and radius / 2 wide, turned by `turn` degrees, with the outer colour past `radius` in its
// corners. Edges are smoothed over a pixel. Opacities are 0…255.
struct Glow {
  enum class Shape { Disc, Bar };

  Point centre;
  double radius = 1;
  Shape shape = Shape::Disc;
  double turn = 0;
  Rgb inner;
  int innerOpacity = 255;
  Rgb outer;
  int outerOpacity = 0;
};

void PaintGlow(Canvas& canvas, const Glow& glow);

// Line `y` of the picture twice the size of `from`, where each of its pixels is a square of 2 × 2,
// into `line`; `width` is at most twice `from`'s, and a square past it is cut.
void EnlargedLine(const Canvas& from, int y, uint32_t* line, int width);

}  // namespace mirolt::tools
