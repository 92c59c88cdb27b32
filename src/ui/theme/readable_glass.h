#pragma once

#include <QColor>

#include <vector>

namespace mirolt::theme {

// The least contrast between text and the glass beneath it, whatever the photograph and the
// sliders: the usual floor for body text.
inline constexpr double kTextContrastFloor = 4.5;

// The contrast ratio of two opaque colours, from 1 (the same lightness) to 21 (black on white),
// as the usual accessibility rules define it over the sRGB luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// `top` laid at `alpha` (0…1) over the opaque `under`, channel by channel, as the glass paints
// its tint over the blurred photograph.
QColor Over(const QColor& top, double alpha, const QColor& under);

// The glass tint opacities of a look: cards and sidebar, then a button at rest, hovered and held.
struct GlassAlphas {
  float Tint = 0;
  float Button = 0;
  float ButtonHover = 0;
  float ButtonPressed = 0;

  bool operator==(const GlassAlphas&) const = default;
};

// What the glass is drawn in: the tint of cards and sidebar, the tint of buttons, and the text
// colours written over either.
struct GlassColours {
  QColor Tint;
  QColor Button;
  std::vector<QColor> Texts;

  // The current theme's: "menuBackground", "button", "foreground" and "foreground2".
  static GlassColours Current();
};

// The least opacity of `tint`, in the glass's 8-bit steps, at which every colour of `texts`
// keeps kTextContrastFloor against the tint laid over any photograph, from black to white; 1
// when even an opaque tint cannot.
float LeastReadableTintAlpha(const QColor& tint, const std::vector<QColor>& texts);

// `wanted` with each opacity raised to its least readable one where it lies below: the sliders
// may ask for clearer glass than text can stand on.
GlassAlphas ReadableGlassAlphas(const GlassAlphas& wanted, const GlassColours& colours);

}  // namespace mirolt::theme
