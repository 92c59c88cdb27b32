/*
 * Paints initials on a translucent square image made at device resolution, with the drawing itself
 * laid out in units.
 */
#include "ui/views/monogram.h"

#include "ui/theme/theme.h"

#include <QPainter>

#include <cmath>

namespace mirolt::views {

QImage MonogramPicture(const QString& initials, const QWidget* themed, int edge, qreal pixelRatio) {
  // Rounded up so that the image covers the whole edge: 45 units at 1.5 give 67.5, hence 68
  // pixels.
  const int pixels = static_cast<int>(std::ceil(edge * pixelRatio));
  QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(pixelRatio);
  QColor tint = theme::ThemeColor(themed, theme::ColorNamePrimary);
  tint.setAlpha(kMonogramTintAlpha);
  picture.fill(tint);

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font = theme::ThemeFont(themed, {.bold = true});
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(edge * kMonogramTextSize))));
  painter.setFont(font);
  painter.setPen(theme::ThemeColor(themed, theme::ColorNameForeground));
  const double lineHeight = edge * kMonogramTextSize * 2;
  const QRectF line(0, edge * kMonogramTextCentre - lineHeight / 2, edge, lineHeight);
  painter.drawText(line, Qt::AlignCenter, initials);
  return picture;
}

}  // namespace mirolt::views
