#include "ui/theme/readable_glass.h"

#include "ui/theme/theme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mirolt::theme {
namespace {

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

// The glass's tint opacity for `alpha`: it stores alpha × 255 truncated to a byte.
int tintByte(float alpha) { return static_cast<int>(static_cast<int64_t>(alpha * 255)); }

bool readable(const QColor& tint, double alpha, const std::vector<QColor>& texts) {
  // The contrast only falls as the photograph beneath moves toward a text's own lightness, so
  // the darkest and the brightest photograph are the worst cases.
  for (const QColor& photo : {QColor(Qt::black), QColor(Qt::white)}) {
    const QColor glass = Over(tint, alpha, photo);
    for (const QColor& text : texts) {
      if (ContrastRatio(text, glass) < kTextContrastFloor) return false;
    }
  }
  return true;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Over(const QColor& top, double alpha, const QColor& under) {
  const auto mix = [alpha](int t, int u) { return static_cast<int>(std::lround(t * alpha + u * (1 - alpha))); };
  const QColor t = top.toRgb();
  const QColor u = under.toRgb();
  return {mix(t.red(), u.red()), mix(t.green(), u.green()), mix(t.blue(), u.blue())};
}

GlassColours GlassColours::Current() {
  return {ThemeColor(nullptr, ColorNameMenuBackground),
          ThemeColor(nullptr, ColorNameButton),
          {ThemeColor(nullptr, ColorNameForeground), ThemeColor(nullptr, ColorNameForeground2)}};
}

float LeastReadableTintAlpha(const QColor& tint, const std::vector<QColor>& texts) {
  for (int byte = 0; byte <= 255; ++byte) {
    if (readable(tint, byte / 255.0, texts)) {
      // Half a step above the byte, so the glass's truncation lands on it.
      return std::min(1.0f, (static_cast<float>(byte) + 0.5f) / 255.0f);
    }
  }
  return 1;
}

GlassAlphas ReadableGlassAlphas(const GlassAlphas& wanted, const GlassColours& colours) {
  const float tint = LeastReadableTintAlpha(colours.Tint, colours.Texts);
  const float button = LeastReadableTintAlpha(colours.Button, colours.Texts);
  const auto atLeast = [](float value, float floor) { return tintByte(value) < tintByte(floor) ? floor : value; };
  return {atLeast(wanted.Tint, tint), atLeast(wanted.Button, button), atLeast(wanted.ButtonHover, button),
          atLeast(wanted.ButtonPressed, button)};
}

}  // namespace mirolt::theme
