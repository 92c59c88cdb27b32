#pragma once

#include <QImage>
#include <array>
#include <cstdint>

// Pixel work behind the frosted-glass look. Every image produced here is QImage::Format_RGBA8888:
// 8-bit red, green, blue, alpha, colour channels not multiplied by alpha.
namespace mirolt::glass {

// Radii of the three box passes that approximate a Gaussian of `sigma`; a radius of 0 means the
// pass is skipped. For whole-number sigmas they are sigma - 1, sigma - 1 and sigma.
std::array<int64_t, 3> BoxBlurRadii(double sigma);

// Three horizontal-then-vertical sliding box passes. Border pixels are repeated outward, every
// channel (alpha included) is averaged on its own and divided with truncation. Returns `src`
// itself when sigma <= 0, otherwise a new image; `src` is never written.
QImage BlurImage(const QImage& src, double sigma);

// A private non-premultiplied copy of any decoded image, blurred when sigma > 0. Never returns
// the caller's object.
QImage PreBlurImage(const QImage& src, double sigma);

}  // namespace mirolt::glass
