#include "ui/canvas/text_runs.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace mirolt::canvas {
namespace {

// Cutting, trimming and collapsing blanks draw what QString draws and lead every drawn position
// back to the source.
TEST(MappedText, KeepsWhereEachDrawnPositionCameFrom) {
  const MappedText source = MappedText::Whole("  one   two ");
  struct Case {
    const char* name;
    MappedText shown;
    QString text;
    std::vector<int> positions;
  } const cases[] = {
      {"whole", MappedText::Whole("ab"), "ab", {0, 1, 2}},
      {"empty", MappedText::Whole(""), "", {0}},
      {"mid", source.Mid(2, 3), "one", {2, 3, 4, 5}},
      {"mid to the end", source.Mid(8), "two ", {8, 9, 10, 11, 12}},
      {"mid past the end", source.Mid(20), "", {12}},
      {"trimmed", source.Trimmed(), "one   two", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      // The one blank left of three starts where they start; the next word is where it was.
      {"simplified", source.Simplified(), "one two", {2, 3, 4, 5, 8, 9, 10, 11}},
      {"simplified blanks only", MappedText::Whole(" \t ").Simplified(), "", {3}},
      {"mid then simplified", source.Mid(4).Simplified(), "e two", {4, 5, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shown.Text, c.text) << c.name;
    EXPECT_EQ(c.shown.Positions, c.positions) << c.name;
  }
  EXPECT_EQ(source.Simplified().Text, source.Text.simplified());
  EXPECT_EQ(source.Trimmed().Text, source.Text.trimmed());
}

// Elided text is what QFontMetricsF draws; the ellipsis stands for everything it hides.
TEST(MappedText, AnEllipsisLeadsToTheEndOfTheSource) {
  QFont font;
  font.setPixelSize(14);
  const QFontMetricsF metrics(font);
  const QString text = "Alpha Beta Gamma Delta";
  const MappedText source = MappedText::Whole(text).Mid(6);  // "Beta Gamma Delta"

  const MappedText fits = source.Elided(metrics, 1000);
  EXPECT_EQ(fits.Text, source.Text);
  EXPECT_EQ(fits.Positions, source.Positions);

  const MappedText cut = source.Elided(metrics, metrics.horizontalAdvance("Beta Gam…"));
  EXPECT_EQ(cut.Text, metrics.elidedText(source.Text, Qt::ElideRight, metrics.horizontalAdvance("Beta Gam…")));
  ASSERT_TRUE(cut.Text.endsWith(QChar(0x2026)));
  const int kept = static_cast<int>(cut.Text.size()) - 1;
  EXPECT_EQ(cut.Positions.front(), 6);
  EXPECT_EQ(cut.Positions[static_cast<size_t>(kept)], 6 + kept);
  EXPECT_EQ(cut.Positions.back(), text.size());
}

}  // namespace
}  // namespace mirolt::canvas
