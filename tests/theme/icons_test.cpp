/*
 * Checks the icon resources from two sides: their SVG source, parsed as XML and loaded by Qt's
 * renderer, and the pixels that come out when they are drawn. The list built by allIcons feeds the
 * structural test, so an icon missing from that list goes without the check. The source is filled
 * with white, and drawing has to show the asked colour instead, which the pixel test compares.
 */
#include "ui/theme/icons.h"
#include "ui/theme/mirolt_theme.h"

#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace mirolt::theme {
namespace {

std::vector<Resource> allIcons() {
  std::vector<Resource> icons{IconHome(),       IconCalendar(),       IconFaders(),
                              IconQuestion(),   IconArrowLeft(),      IconFolderOpen(),
                              IconCloudArrowDown(), IconArrowCounterClockwise()};
  for (const char* name :
       {IconNameInfo, IconNameDocumentSave, IconNameHome, IconNameCalendar, IconNameSettings,
        IconNameHelp, IconNameArrowBack, IconNameNavigateBack, IconNameNavigateNext,
        IconNameList, IconNameFolder, IconNameFolderOpen, IconNameFile, IconNameCancel,
        IconNameConfirm, IconNameSearch, IconNameMenuDropDown, IconNameWarning,
        IconNameComputer}) {
    icons.push_back(StockIcon(name));
  }
  return icons;
}

TEST(Icons, ResourceNames) {
  EXPECT_EQ(IconHome()->name, "house-light.svg");
  EXPECT_EQ(IconCalendar()->name, "calendar-dots-light.svg");
  EXPECT_EQ(IconFaders()->name, "gear-light.svg");
  EXPECT_EQ(IconQuestion()->name, "question-light.svg");
  EXPECT_EQ(IconArrowLeft()->name, "arrow-left");
  EXPECT_EQ(IconFolderOpen()->name, "folder-open");
  EXPECT_EQ(IconCloudArrowDown()->name, "cloud-arrow-down");
  EXPECT_EQ(IconArrowCounterClockwise()->name, "arrow-counter-clockwise");
  // Resources compare as pointers, so this holds only if repeated calls hand out the same object.
  EXPECT_EQ(IconHome(), IconHome());
}

TEST(Icons, EachIsOneWhitePathInA256ViewBox) {
  for (const Resource& icon : allIcons()) {
    // A null or empty resource ends the test here, before it is dereferenced or parsed.
    ASSERT_NE(icon, nullptr);
    SCOPED_TRACE(icon->name.toStdString());
    ASSERT_FALSE(icon->bytes.isEmpty());
    QXmlStreamReader xml(icon->bytes);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
    EXPECT_EQ(xml.attributes().value("viewBox"), QLatin1String("0 0 256 256"));
    EXPECT_EQ(xml.attributes().value("fill"), QLatin1String("#ffffff"));
    QStringList elements;
    // The call returns false at the closing svg tag, so the loop visits the direct children;
    // skipping each one puts the reader at its end, ready for the next.
    while (xml.readNextStartElement()) {
      elements << xml.name().toString();
      EXPECT_EQ(xml.attributes().size(), 1);  // only d: no stroke, no transform
      EXPECT_FALSE(xml.attributes().value("d").isEmpty());
      xml.skipCurrentElement();
    }
    // Malformed XML ends the loop as well, so the error state tells a finished document from a
    // broken one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(elements, QStringList{"path"});
    QSvgRenderer renderer(icon->bytes);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 256, 256));
  }
}

// The opaque pixels of a rendered icon all show the asked colour; edges are only softer.
TEST(Icons, RenderInTheThemeForeground) {
  const MiroltTheme mirolt;
  for (Variant variant : {VariantDark, VariantLight}) {
    const QColor fg = mirolt.Color(ColorNameForeground, variant);
    for (qreal dpr : {1.0, 2.0}) {
      // The size is in device-independent units: 64 at a ratio of 2.0 gives an image of 128 by 128
      // pixels.
      const QPixmap pixmap = RenderIcon(mirolt.Icon(IconNameSettings), 64, fg, dpr);
      EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(64, 64));
      // This format is not premultiplied, so its pixels compare directly with fg.rgba().
      const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(image.size(), QSize(qRound(64 * dpr), qRound(64 * dpr)));
      int opaque = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QRgb p = image.pixel(x, y);
          if (qAlpha(p) == 255) {
            ++opaque;
            EXPECT_EQ(p, fg.rgba()) << x << "," << y;
          }
        }
      }
      // Without this an empty drawing would pass the loop unnoticed; at 64 pixels wide it asks for
      // more than 128 opaque ones.
      EXPECT_GT(opaque, image.width() * 2) << variant << " " << dpr;
    }
  }
}

TEST(Icons, ThemedIconDrawsAtTheAskedSize) {
  const QIcon icon = ThemedIcon(IconArrowLeft(), QColor(0, 0, 0));
  const QImage image = icon.pixmap(QSize(20, 20)).toImage();
  EXPECT_EQ(image.size(), QSize(20, 20));
  EXPECT_TRUE(ThemedIcon(Resource{}, Qt::black).isNull());
}

}  // namespace
}  // namespace mirolt::theme
