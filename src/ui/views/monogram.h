#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace mirolt::views {

// 8-bit alpha of the theme's primary colour that tints a monogram's square.
inline constexpr int kMonogramTintAlpha = 160;
// The initials' height and the height of their line's centre, as parts of the square's edge:
// they sit in the upper part of the square, clear of a caption band across its middle.
inline constexpr double kMonogramTextSize = 0.25;
inline constexpr double kMonogramTextCentre = 0.22;

// The picture that stands in for a missing cover: `initials` in the theme's foreground colour,
// bold, on a square tinted with the theme's primary colour, translucent so that the glass
// beneath shows through. `edge` is in units; the picture is made at `pixelRatio` device pixels
// per unit. The colours and the font are `themed`'s.
QImage MonogramPicture(const QString& initials, const QWidget* themed, int edge, qreal pixelRatio);

}  // namespace mirolt::views
