#pragma once

#include <QImage>
#include <array>
#include <cstdint>

// Pixel work behind the frosted-glass look. Images in Format_RGBA8888 (straight alpha), RGB32 or
// ARGB32_Premultiplied are blurred in their own format, byte for byte; any other format is
// converted to Format_RGBA8888 first.
namespace mirolt::glass {

// Radii of the three box passes that approximate a Gaussian of `sigma`; a radius of 0 means the
// pass is skipped. For whole-number sigmas they are sigma - 1, sigma - 1 and sigma.
std::array<int64_t, 3> BoxBlurRadii(double sigma);

// Three horizontal-then-vertical sliding box passes. Border pixels are repeated outward, every
// channel (alpha included) is averaged on its own and divided with truncation. Returns `src`
// itself when sigma <= 0, otherwise a new image; `src` is never written.
QImage BlurImage(const QImage& src, double sigma);

// A private copy of any decoded image, in the format BlurImage works in, blurred when sigma > 0.
// Never returns the caller's object.
QImage PreBlurImage(const QImage& src, double sigma);

}  // namespace mirolt::glass
