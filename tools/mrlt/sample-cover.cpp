#include "tools/mrlt/sample-cover.h"

#include <QByteArray>

#include "tools/mrlt/sample-grain.h"
#include "tools/mrlt/sample-jpeg.h"
#include "tools/mrlt/sample-paint.h"
#include "tools/mrlt/sample-random.h"

namespace mirolt::tools {
namespace {

// With the grain, this JPEG quality gives covers of about 35 KB at 600 × 600, as real scans do.
constexpr int kJpegQuality = 76;

}  // namespace

// A gradient behind a few soft lights, discs and bars, in colours of every hue, under film grain.
// The picture has nothing finer than a pixel's soft edge, so it is drawn at half the size and
// enlarged, a quarter of the work; the grain goes on at full size, line by line as the encoder
// takes the lines, so the full-size picture is never held. Everything is drawn from the
// seed in a fixed order: each draw is a statement of its own or a member of a braced list, which
// C++ evaluates left to right (function arguments it does not).
std::string DrawCoverJpeg(uint64_t seed, int size) {
  SampleRandom random(seed);
  const int half = (size + 1) / 2;
  Canvas picture(half, half);
  auto colour = [&] {
    const auto hue = static_cast<int>(random.Between(0, 359));
    const auto saturation = static_cast<int>(random.Between(60, 230));
    const auto value = static_cast<int>(random.Between(70, 255));
    return FromHsv(hue, saturation, value);
  };
  const Point end{static_cast<double>(half), half * random.Unit()};
  const Rgb from = colour();
  const Rgb to = colour();
  FillLinearGradient(picture, {0, 0}, end, from, to);
  for (int64_t shapes = random.Between(4, 9); shapes > 0; --shapes) {
    const Glow glow{
        .centre = {random.Unit() * half, random.Unit() * half},
        .radius = (0.08 + random.Unit() * 0.35) * half,
        .shape = random.Chance(0.5) ? Glow::Shape::Disc : Glow::Shape::Bar,
        .turn = random.Unit() * 180,
        .inner = colour(),
        .innerOpacity = static_cast<int>(random.Between(120, 230)),
        .outer = colour(),
        .outerOpacity = static_cast<int>(random.Between(0, 90)),
    };
    PaintGlow(picture, glow);
  }
  const auto grain = static_cast<uint32_t>(random.Next());
  return EncodeJpeg(size, size, kJpegQuality, [&](int y, uint32_t* line) {
    EnlargedLine(picture, y, line, size);
    AddGrain(line, static_cast<size_t>(size), size, 1, grain + static_cast<uint32_t>(y) * static_cast<uint32_t>(size));
  });
}

std::string DrawCoverDataUri(uint64_t seed, int size) {
  const std::string jpeg = DrawCoverJpeg(seed, size);
  return "data:image/jpeg;base64," +
         QByteArray::fromRawData(jpeg.data(), static_cast<qsizetype>(jpeg.size())).toBase64().toStdString();
}

}  // namespace mirolt::tools
