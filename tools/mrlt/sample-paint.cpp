#include "tools/mrlt/sample-paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace mirolt::tools {
namespace {

// Colours along a gradient, or out from a glow's centre, are looked up in a table of this many
// steps (and one) rather than worked out for every pixel.
constexpr int kSteps = 1024;

uint32_t pack(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// A number that is not negative, to the nearest whole one; cheaper than a call to lround.
uint32_t rounded(double amount) { return static_cast<uint32_t>(amount + 0.5); }

// Where along a line of pixels a shape lies, in pixels from its centre; empty when low > high.
struct Span {
  double low;
  double high;
};

Span intersect(Span a, Span b) { return {std::max(a.low, b.low), std::min(a.high, b.high)}; }

// The offsets x with |slope · x + offset| ≤ limit.
Span within(double slope, double offset, double limit) {
  if (std::abs(slope) < 1e-12) {
    return std::abs(offset) <= limit ? Span{-INFINITY, INFINITY} : Span{1, 0};
  }
  const double a = (-limit - offset) / slope;
  const double b = (limit - offset) / slope;
  return {std::min(a, b), std::max(a, b)};
}

// One step of a glow, ready to be laid over a pixel p as p × keep / 256 + colour: red and blue
// side by side in one word, 16 bits each, so one multiplication serves both, and green alone in
// the second byte; the colours are premultiplied by the opacity and carry the rounding.
struct GlowStep {
  uint32_t redBlue;
  uint32_t green;
  uint32_t keep;
};

constexpr uint32_t kRedBlue = 0x00FF00FF;
constexpr uint32_t kGreen = 0x0000FF00;

uint32_t over(uint32_t p, const GlowStep& step) {
  return 0xFF000000u | ((((p & kRedBlue) * step.keep + step.redBlue) >> 8) & kRedBlue) |
         ((((p & kGreen) * step.keep + step.green) >> 8) & kGreen);
}

// `amount` 256ths of the way from `from` to `to`, channel by channel.
uint32_t mix(uint32_t from, uint32_t to, uint32_t amount) {
  const uint32_t rest = 256 - amount;
  return 0xFF000000u | ((((from & kRedBlue) * rest + (to & kRedBlue) * amount) >> 8) & kRedBlue) |
         ((((from & kGreen) * rest + (to & kGreen) * amount) >> 8) & kGreen);
}

// Fixed point for the per-pixel work: distances in 16ths of a pixel, a bar's directions in
// 4096ths, so lengths along them come out in 65536ths of a pixel.
constexpr int kSub = 16;
constexpr int kTurnOne = 4096;
constexpr int64_t kLengthOne = int64_t{kSub} * kTurnOne;

// Pixels wholly inside a shape.
struct Inside {
  uint32_t operator()(uint32_t /*under*/, uint32_t glowing, int64_t /*dx*/) const { return glowing; }
};

// Pixels on a bar's sides, covered by how far inside both pairs of sides the pixel's centre
// lies: none from half a pixel outside, all from half a pixel inside.
struct BarSide {
  int64_t cos;
  int64_t sin;
  int64_t alongRow;   // this row's share of the distance along the bar
  int64_t acrossRow;  // and across it
  int64_t halfLength;
  int64_t halfWidth;

  uint32_t operator()(uint32_t under, uint32_t glowing, int64_t dx) const {
    const int64_t along = std::abs(dx * cos + alongRow);
    const int64_t across = std::abs(acrossRow - dx * sin);
    const int64_t inside = std::min(halfLength - along, halfWidth - across) + kLengthOne / 2;
    return mix(under, glowing, static_cast<uint32_t>(std::clamp<int64_t>(inside / (kLengthOne / 256), 0, 256)));
  }
};

template <typename Cover>
void blendSpan(uint32_t* line, int first, int last, int64_t centreX, int64_t dy2, uint64_t scale,
               const std::vector<GlowStep>& steps, const Cover& cover) {
  for (int x = first; x <= last; ++x) {
    const int64_t dx = int64_t{x} * kSub + kSub / 2 - centreX;
    const auto distance2 = static_cast<uint64_t>(dx * dx + dy2);
    const GlowStep& step = steps[std::min<uint64_t>((distance2 * scale) >> 32, kSteps)];
    line[x] = cover(line[x], over(line[x], step), dx);
  }
}

}  // namespace

Rgb FromHsv(int hue, int saturation, int value) {
  const int sector = (hue % 360) / 60;
  const int within = (hue % 360) % 60;
  auto scaled = [&](int amount) { return static_cast<uint8_t>((value * (255 - amount) + 127) / 255); };
  const uint8_t v = scaled(0);
  const uint8_t p = scaled(saturation);
  const uint8_t q = scaled(saturation * within / 60);
  const uint8_t t = scaled(saturation * (60 - within) / 60);
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

void FillLinearGradient(Canvas& canvas, Point start, Point end, Rgb from, Rgb to) {
  std::array<uint32_t, kSteps + 1> colours;
  for (int i = 0; i <= kSteps; ++i) {
    auto mix = [&](int a, int b) { return (a * (kSteps - i) + b * i + kSteps / 2) / kSteps; };
    colours[static_cast<size_t>(i)] = pack(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b));
  }
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  const double length2 = dx * dx + dy * dy;
  // The step at a pixel's centre in 65536ths, a straight function of x along each line.
  const double unit = length2 > 0 ? kSteps * 65536.0 / length2 : 0;
  const auto perPixel = static_cast<int64_t>(std::llround(dx * unit));
  for (int y = 0; y < canvas.height; ++y) {
    int64_t at = std::llround(((0.5 - start.x) * dx + (y + 0.5 - start.y) * dy) * unit);
    uint32_t* line = canvas.Line(y);
    for (int x = 0; x < canvas.width; ++x, at += perPixel) {
      line[x] = colours[static_cast<size_t>(std::clamp<int64_t>(at >> 16, 0, kSteps))];
    }
  }
}

// The glow's colour and opacity depend on the distance from its centre only, so they are
// tabulated once by the squared distance, which each pixel then finds with integer sums alone.
// A disc's soft rim is a matter of that distance too and goes into the table; a bar's sides are
// straight and are worked out for the pixels along them.
void PaintGlow(Canvas& canvas, const Glow& glow) {
  const bool bar = glow.shape == Glow::Shape::Bar;
  const double radius = std::max(glow.radius, 0.5);
  const double halfWidth = radius / 4;
  const double reach = (bar ? std::hypot(radius, halfWidth) : radius) + 0.5;

  std::vector<GlowStep> steps(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    const double distance = reach * std::sqrt(static_cast<double>(i) / kSteps);
    const double t = std::min(distance / radius, 1.0);
    const double rim = bar ? 1.0 : std::clamp(radius + 0.5 - distance, 0.0, 1.0);
    const double opacity = (glow.innerOpacity + (glow.outerOpacity - glow.innerOpacity) * t) * rim;
    const auto alpha = rounded(opacity * 256 / 255);
    // Never more colour than the opacity lets through, so no channel can carry into the next.
    auto premultiplied = [&](int inner, int outer) {
      const double mixed = inner * glow.innerOpacity + (outer * glow.outerOpacity - inner * glow.innerOpacity) * t;
      return std::min(rounded(mixed * rim * 256 / 255), 255 * alpha) + 128;
    };
    steps[static_cast<size_t>(i)] = {
        premultiplied(glow.inner.r, glow.outer.r) << 16 | premultiplied(glow.inner.b, glow.outer.b),
        premultiplied(glow.inner.g, glow.outer.g) << 8, 256 - alpha};
  }

  const int64_t centreX = std::llround(glow.centre.x * kSub);
  const int64_t centreY = std::llround(glow.centre.y * kSub);
  const double reachSub = reach * kSub;
  // Squared distance (in 256ths of a pixel squared) × scale / 2³² is the step in the table.
  const auto scale = static_cast<uint64_t>(std::ldexp(kSteps / (reachSub * reachSub), 32));
  const double angle = glow.turn * std::numbers::pi / 180;
  const double cos = std::cos(angle);
  const double sin = std::sin(angle);
  BarSide side{std::llround(cos * kTurnOne), std::llround(sin * kTurnOne), 0, 0,
               std::llround(radius * kLengthOne), std::llround(halfWidth * kLengthOne)};

  // The pixels whose centres lie in a span, clipped to the canvas; empty when first > last.
  const double centre = static_cast<double>(centreX) / kSub - 0.5;
  const auto width = static_cast<double>(canvas.width);
  auto pixels = [&](Span span) {
    if (span.low > span.high) return std::pair{1, 0};
    return std::pair{std::max(0, static_cast<int>(std::ceil(std::clamp(span.low + centre, -1.0, width)))),
                     std::min(canvas.width - 1, static_cast<int>(std::floor(std::clamp(span.high + centre, -1.0, width))))};
  };
  const int top = std::max(0, static_cast<int>(std::floor(glow.centre.y - reach)));
  const int bottom = std::min(canvas.height - 1, static_cast<int>(std::ceil(glow.centre.y + reach)));
  for (int y = top; y <= bottom; ++y) {
    const int64_t dy = int64_t{y} * kSub + kSub / 2 - centreY;
    const double dyPixels = static_cast<double>(dy) / kSub;
    uint32_t* line = canvas.Line(y);
    if (!bar) {
      const double half2 = reach * reach - dyPixels * dyPixels;
      if (half2 < 0) continue;
      const auto [first, last] = pixels({-std::sqrt(half2), std::sqrt(half2)});
      blendSpan(line, first, last, centreX, dy * dy, scale, steps, Inside{});
      continue;
    }
    // Half a pixel beyond the sides the bar touches a pixel; half a pixel within, it covers it.
    auto bounded = [&](double margin) {
      return intersect(within(cos, dyPixels * sin, radius + margin), within(-sin, dyPixels * cos, halfWidth + margin));
    };
    const auto [first, last] = pixels(bounded(0.5));
    auto [innerFirst, innerLast] = pixels(bounded(-0.5));
    if (innerFirst > innerLast) innerFirst = last + 1, innerLast = last;
    side.alongRow = dy * side.sin;
    side.acrossRow = dy * side.cos;
    blendSpan(line, first, std::min(last, innerFirst - 1), centreX, dy * dy, scale, steps, side);
    blendSpan(line, innerFirst, innerLast, centreX, dy * dy, scale, steps, Inside{});
    blendSpan(line, std::max(first, innerLast + 1), last, centreX, dy * dy, scale, steps, side);
  }
}

void EnlargedLine(const Canvas& from, int y, uint32_t* line, int width) {
  const uint32_t* source = from.Line(y / 2);
  for (int x = 0; x < width; ++x) line[x] = source[x / 2];
}

}  // namespace mirolt::tools
