#include "ui/components/dr_legend.h"

#include "ui/components/squircle.h"
#include "ui/components/text_label.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace mirolt::components {
namespace {

// One line per band, in the badge colours of that band, naming the band's range and meaning.
TEST(DrLegend, ListsEveryBandInItsBadgeColours) {
  DrLegend legend;
  legend.resize(420, legend.minimumSizeHint().height());
  ASSERT_EQ(legend.Lines().size(), collection::DrBands().size());
  EXPECT_EQ(legend.Lines()[0]->Text(), QStringLiteral("8 or less: compressed: loud, heavy limiting"));
  EXPECT_EQ(legend.Lines()[2]->Text(), QStringLiteral("11\u201313: dynamic: little or no compression"));

  const std::vector<std::vector<QColor>> colours = {
      {drColor(8)}, {drColor(9), drColor(10)}, {drColor(11), drColor(12), drColor(13)}, {drColor(14)}};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_EQ(DrBandSwatch(collection::DrBands()[i]).Colours(), colours[i]) << i;
  }

  // The 9–10 swatch paints orange on its left half and yellow on its right.
  DrBandSwatch swatch(collection::DrBands()[1]);
  swatch.resize(swatch.minimumSizeHint());
  QImage image(swatch.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  swatch.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const int middle = swatch.height() / 2;
  EXPECT_EQ(image.pixelColor(kDrSwatchWidth / 4, middle), drColor(9));
  EXPECT_EQ(image.pixelColor(3 * kDrSwatchWidth / 4, middle), drColor(10));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

// A narrow legend wraps its text instead of holding the page wide.
TEST(DrLegend, WrapsWhenNarrow) {
  DrLegend legend;
  legend.resize(500, 400);
  legend.show();
  QApplication::processEvents();
  const int wideHeight = legend.minimumSizeHint().height();
  legend.resize(150, 400);
  QApplication::processEvents();
  EXPECT_LT(legend.minimumSizeHint().width(), 150);
  EXPECT_GT(legend.minimumSizeHint().height(), wideHeight);
}

}  // namespace
}  // namespace mirolt::components
