// Renders every registered component section over the "art" background, in the dark and the
// light variant, into PNG files for a look by eye:
//
//   component-gallery <out dir> [scale]
//
// writes <out dir>/<section>-<variant>@<scale>x.png. The scale is the interface scale
// (QT_SCALE_FACTOR), so run it once per scale. Works on the offscreen platform.

#include "gallery.h"

#include "ui/canvas/image_object.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

namespace mirolt::gallery {
namespace {

// The photo is shown at the start-up translucency over the window colour; the glass takes the
// start-up defaults, which the empty configuration carries.
constexpr double kBackgroundTranslucency = 0.5;

std::vector<Section>& sections() {
  static std::vector<Section> all;
  return all;
}

QImage renderSection(const Section& section, const QImage& photo) {
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(section.size);
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, theme::ThemeColor(nullptr, theme::ColorNameBackground));
  window.setPalette(palette);

  auto* background = new canvas::ImageObject(photo, &window);
  background->SetFillMode(canvas::FillMode::Cover);
  background->SetTranslucency(kBackgroundTranslucency);
  background->setGeometry(window.rect());

  const auto stock = glass::EmptyGlassPaneConfig();
  const Context context{glass::NewGlassPaneConfig(
      photo, background, static_cast<uint32_t>(stock->BlurSigma), static_cast<float>(stock->TintAlpha),
      theme::ThemeColor(nullptr, theme::ColorNameMenuBackground), stock->CornerRadius,
      static_cast<float>(stock->ButtonAlpha), static_cast<float>(stock->ButtonHoverAlpha),
      static_cast<float>(stock->ButtonPressedAlpha))};
  // The background covers the window, as in the viewer: the glass must crop the same part.
  context.gpc->CanvasFill = glass::BackgroundFill::Cover;
  QWidget* content = section.build(context);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(content);

  window.show();
  Settle(50);
  if (section.settle) section.settle(content);
  Settle();
  return window.grab().toImage();
}

}  // namespace

bool RegisterSection(Section section) {
  sections().push_back(std::move(section));
  return true;
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace mirolt::gallery

int main(int argc, char** argv) {
  using namespace mirolt;
  if (argc < 2) {
    std::fprintf(stderr, "usage: component-gallery <out dir> [scale]\n");
    return 2;
  }
  const QByteArray scale = argc > 2 ? QByteArray(argv[2]) : QByteArray("1");
  qputenv("QT_SCALE_FACTOR", scale);
  QApplication app(argc, argv);

  const QString outDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outDir);
  const QImage photo = QImage(QStringLiteral(MIROLT_SOURCE_DIR "/src/assets/bg/art.jpg"))
                           .convertToFormat(QImage::Format_RGBA8888);
  if (photo.isNull()) {
    std::fprintf(stderr, "component-gallery: cannot read the art background\n");
    return 1;
  }

  for (const char* variant : {"dark", "light"}) {
    theme::SetCurrentTheme(theme::ThemeForVariantSetting(QString::fromLatin1(variant)));
    for (const gallery::Section& section : gallery::sections()) {
      const QString file = QStringLiteral("%1/%2-%3@%4x.png")
                               .arg(outDir, section.name, QString::fromLatin1(variant),
                                    QString::fromLatin1(scale));
      if (!gallery::renderSection(section, photo).save(file)) {
        std::fprintf(stderr, "component-gallery: cannot write %s\n", qPrintable(file));
        return 1;
      }
      std::printf("%s\n", qPrintable(file));
    }
  }
  return 0;
}
