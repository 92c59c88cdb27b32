#include "tools/mrlt/sample-cover.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "tools/mrlt/sample-grain.h"
#include "tools/mrlt/sample-random.h"

namespace mirolt::tools {
namespace {

// With the grain, this JPEG quality gives covers of about 35 KB at 600 × 600, as real scans do.
constexpr int kJpegQuality = 76;

}  // namespace

std::string DrawCoverJpeg(uint64_t seed, int size) {
  SampleRandom random(seed);
  QImage image(size, size, QImage::Format_RGB32);
  // Draws happen one after another (argument order would be unspecified).
  auto color = [&](int alpha) {
    const auto hue = static_cast<int>(random.Between(0, 359));
    const auto saturation = static_cast<int>(random.Between(60, 230));
    const auto value = static_cast<int>(random.Between(70, 255));
    return QColor::fromHsv(hue, saturation, value, alpha);
  };
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, size, size * random.Unit());
    background.setColorAt(0, color(255));
    background.setColorAt(1, color(255));
    painter.fillRect(image.rect(), background);
    painter.setPen(Qt::NoPen);
    for (int64_t shapes = random.Between(4, 9); shapes > 0; --shapes) {
      const double x = random.Unit() * size;
      const double y = random.Unit() * size;
      const double r = (0.08 + random.Unit() * 0.35) * size;
      QRadialGradient glow(x, y, r);
      const auto inner = static_cast<int>(random.Between(120, 230));
      glow.setColorAt(0, color(inner));
      const auto outer = static_cast<int>(random.Between(0, 90));
      glow.setColorAt(1, color(outer));
      painter.setBrush(glow);
      if (random.Chance(0.5)) {
        painter.drawEllipse(QPointF(x, y), r, r);
      } else {
        painter.save();
        painter.translate(x, y);
        painter.rotate(random.Unit() * 180);
        painter.drawRect(QRectF(-r, -r / 4, 2 * r, r / 2));
        painter.restore();
      }
    }
  }
  AddGrain(reinterpret_cast<uint32_t*>(image.bits()), static_cast<size_t>(image.bytesPerLine()) / sizeof(uint32_t),
           size, size, static_cast<uint32_t>(random.Next()) | 1);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(kJpegQuality);
  writer.write(image);
  return jpeg.toStdString();
}

std::string DrawCoverDataUri(uint64_t seed, int size) {
  const std::string jpeg = DrawCoverJpeg(seed, size);
  return "data:image/jpeg;base64," +
         QByteArray::fromRawData(jpeg.data(), static_cast<qsizetype>(jpeg.size())).toBase64().toStdString();
}

}  // namespace mirolt::tools
