// Renders a window with the "art" photograph and glass panes of several radii and tints, in a
// dark and a light tint set, at device pixel ratios 1 and 2, and checks the composition: outside
// the rounded corners the photograph shows untouched, inside a pane the tint lies over the blur of
// exactly the part of the photograph beneath it. With MIROLT_GLASS_SNAPSHOTS set to a folder the
// pictures are also saved there as PNG files for a look.

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>

#include "glass_pane/test_images.h"
#include "ui/glass_pane/glasspane.h"

namespace mirolt::glass {
namespace {

// Shows the photograph stretched over the whole widget, as the window's background does.
class PhotoWidget : public QWidget {
 public:
  PhotoWidget(QImage photo, QWidget* parent) : QWidget(parent), photo_(std::move(photo)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(rect(), photo_);
  }

 private:
  QImage photo_;
};

struct PaneSpec {
  QRect geometry;
  float radius;
  std::optional<QColor> tint;
  double alpha;
};

QImage render(QWidget& window, qreal dpr) {
  QImage img(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::black);
  window.render(&img);
  return img;
}

int channelDistance(QColor a, QColor b) {
  return std::max(
      {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

TEST(GlassPaneSnapshot, FrostedPanesOverThePhotograph) {
  const QImage photo = test::loadPhotograph(QStringLiteral("art"));
  ASSERT_FALSE(photo.isNull());
  const char* saveDir = std::getenv("MIROLT_GLASS_SNAPSHOTS");

  struct Variant {
    const char* name;
    QColor menu;
    QColor button;
  };
  for (const Variant& variant : {Variant{"dark", QColor(30, 30, 30), QColor(60, 60, 60)},
                                 Variant{"light", QColor(240, 240, 240), QColor(250, 250, 250)}}) {
    QWidget window;
    window.resize(1280, 768);
    auto* background = new PhotoWidget(photo, &window);
    background->setGeometry(window.rect());
    const auto cfg = NewGlassPaneConfig(photo, background, 20, 0.8f, variant.menu, 16, 0.9f, 0.8f, 0.9f);

    const PaneSpec boxPasses[] = {
        {QRect(0, 0, 220, 768), 0, variant.menu, 0.8},
        {QRect(260, 40, 460, 400), 16, variant.menu, 0.8},
        {QRect(760, 40, 460, 300), 32, QColor(40, 90, 200), 0.5},
        {QRect(300, 480, 160, 40), 8, variant.button, 0.9},
        {QRect(520, 480, 200, 200), 24, std::nullopt, 0},
        {QRect(760, 380, 300, 250), 16, variant.menu, 0.3},
    };
    std::vector<GlassPane*> panes;
    for (const auto& pass : boxPasses) {
      auto pane = cfg->WithCustomTint(pass.tint);
      pane->CornerRadius = pass.radius;
      pane->TintAlpha = pass.alpha;
      panes.push_back(new GlassPane(pane, &window));
      panes.back()->setGeometry(pass.geometry);
    }

    for (const qreal dpr : {1.0, 2.0}) {
      for (GlassPane* pane : panes) pane->hide();
      const QImage bare = render(window, dpr);
      for (GlassPane* pane : panes) pane->show();
      const QImage glass = render(window, dpr);
      if (saveDir) {
        glass.save(QStringLiteral("%1/glass-%2-x%3.png")
                       .arg(QString::fromLocal8Bit(saveDir), QString::fromLatin1(variant.name))
                       .arg(dpr));
      }

      for (const auto& pass : boxPasses) {
        const QRect g = pass.geometry;
        if (pass.radius > 0) {
          const QPoint corner = (g.topLeft() + QPoint(1, 1)) * dpr;
          EXPECT_EQ(glass.pixel(corner), bare.pixel(corner)) << variant.name << " x" << dpr;
        }
        // The centre: tint over the pre-blurred pixel beneath it.
        const QPointF centre = QRectF(g).center();
        const QPoint devicePx = (centre * dpr).toPoint();
        const QPointF unit = QPointF(devicePx) / dpr;
        const int bx = static_cast<int>(unit.x() / window.width() * photo.width());
        const int by = static_cast<int>(unit.y() / window.height() * photo.height());
        const QColor blurred = cfg->PreBlurred.pixelColor(bx, by);
        QColor expected = blurred;
        if (pass.tint) {
          const double a = static_cast<uint8_t>(static_cast<int64_t>(pass.alpha * 255)) / 255.0;
          expected = QColor::fromRgbF(pass.tint->redF() * a + blurred.redF() * (1 - a),
                                      pass.tint->greenF() * a + blurred.greenF() * (1 - a),
                                      pass.tint->blueF() * a + blurred.blueF() * (1 - a));
        }
        EXPECT_LE(channelDistance(glass.pixelColor(devicePx), expected), 4)
            << variant.name << " x" << dpr << " pane at " << g.x() << "," << g.y();
      }
    }
  }
}

}  // namespace
}  // namespace mirolt::glass
