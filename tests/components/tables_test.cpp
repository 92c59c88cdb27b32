#include "ui/components/column_layout.h"
#include "ui/components/double_column_layout.h"
#include "ui/components/double_column_table.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/components/track_table.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::components {
namespace {

// A child whose minimum size the test chooses.
class Probe : public QWidget {
 public:
  explicit Probe(QSize min) : m_min(min) {}
  QSize minimumSizeHint() const override { return m_min; }
  QSize sizeHint() const override { return m_min; }

 private:
  QSize m_min;
};

void place(QWidget* container, QSize area) {
  container->resize(area);
  container->layout()->setGeometry(QRect(QPoint(0, 0), area));
}

std::vector<QRect> geometries(const QWidget* row) {
  std::vector<QRect> rects;
  for (int i = 0; i < row->layout()->count(); ++i) rects.push_back(row->layout()->itemAt(i)->widget()->geometry());
  return rects;
}

// The longest word of the value column titles, bold: the narrowest a value column gets.
int valueColumnMin() {
  return std::max(TextLabel::PlainMinSize("Average", nullptr, {.bold = true}).width(),
                  TextLabel::PlainMinSize("Duration", nullptr, {.bold = true}).width());
}

// At the table's narrowest, the value columns' titles still break only between their words (the
// name column's title may end in "…").
TEST(TrackTable, ValueTitlesKeepTheirWordsWholeAtTheNarrowestWidth) {
  std::unique_ptr<TrackTable> table(NewTrackTable({{1, "Intro", 14, -0.1f, -9.8f, "4:05"}}));
  QWidget* header = table->HeaderRow();
  place(header, header->minimumSizeHint());
  ASSERT_EQ(header->layout()->count(), 6);
  for (int column = 2; column < header->layout()->count(); ++column) {
    auto* title = dynamic_cast<TextLabel*>(header->layout()->itemAt(column)->widget());
    ASSERT_NE(title, nullptr);
    for (const QString& word : title->Text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      EXPECT_LE(TextLabel::PlainMinSize(word, title, {.bold = true}).width(), title->width()) << word.toStdString();
    }
  }
}

TEST(ColumnLayout, PlacesFiveColumnsAfterATwoDigitPositionColumn) {
  const int pos = TextLabel::PlainMinSize("12", nullptr).width();
  const int value = valueColumnMin();
  ASSERT_LT(value, 100);
  struct Case {
    int width;
    std::vector<QRect> expected;
  };
  const Case cases[] = {
      {600, {{0, 0, pos, 20}, {pos, 0, 240, 20}, {pos + 240, 0, 100, 20}, {pos + 340, 0, 100, 20},
             {pos + 440, 0, 100, 20}}},
      // Narrow: the value columns keep their titles' width and the name column takes what is left.
      {300, {{0, 0, pos, 20}, {pos, 0, 300 - pos - 3 * value, 20}, {300 - 3 * value, 0, value, 20},
             {300 - 2 * value, 0, value, 20}, {300 - value, 0, value, 20}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> row(layout::NewContainer(
        new columnLayout, {new Probe({5, 5}), new Probe({5, 5}), new Probe({5, 5}), new Probe({5, 5}),
                           new Probe({5, 5})}));
    place(row.get(), {c.width, 20});
    EXPECT_EQ(geometries(row.get()), c.expected) << "width " << c.width;
  }
}

TEST(ColumnLayout, MinSizeIsThePositionTheNameAndThreeValueColumns) {
  const int pos = TextLabel::PlainMinSize("12", nullptr).width();
  const int value = valueColumnMin();
  struct Case {
    std::vector<QSize> children;
    QSize expected;
  };
  const Case cases[] = {
      {{{30, 10}, {100, 40}, {20, 28}, {40, 12}, {10, 8}}, {pos + 100 + 3 * value, 40}},
      {{{30, 10}, {12, 10}, {20, 28}}, {pos + 12 + 3 * value, 28}},
  };
  for (const Case& c : cases) {
    auto* layout = new columnLayout;
    std::unique_ptr<QWidget> row(layout::NewContainer(layout, {}));
    for (QSize size : c.children) layout->addWidget(new Probe(size));
    EXPECT_EQ(layout->minimumSize(), c.expected);
  }
}

TEST(DoubleColumnLayout, SplitsAThirdForTheLabel) {
  struct Case {
    QSize left;
    std::vector<QSize> rights;
    int width;
    QSize expectedMin;
  };
  const Case cases[] = {
      {{100, 20}, {{50, 30}}, 300, {300, 30}},
      {{40, 20}, {{250, 10}, {180, 35}}, 300, {250, 35}},
  };
  for (const Case& c : cases) {
    auto* layout = new doubleColumnLayout;
    std::unique_ptr<QWidget> row(layout::NewContainer(layout, {new Probe(c.left)}));
    for (QSize size : c.rights) layout->addWidget(new Probe(size));
    EXPECT_EQ(layout->minimumSize(), c.expectedMin);
    place(row.get(), {c.width, 40});
    const std::vector<QRect> rects = geometries(row.get());
    EXPECT_EQ(rects[0], QRect(0, 0, 99, 40));
    for (size_t i = 1; i < rects.size(); ++i) EXPECT_EQ(rects[i], QRect(99, 0, 201, 40));
  }
}

// The badge inside a cell (badges have no meta-object, so findChild cannot tell them apart).
const Squircle* badgeIn(const QWidget* cell) {
  for (QWidget* child : cell->findChildren<QWidget*>()) {
    if (auto* badge = dynamic_cast<Squircle*>(child)) return badge;
  }
  return nullptr;
}

// The texts of a row's labels, with "#badge" for a badge cell.
std::vector<QString> rowTexts(const QWidget* row) {
  std::vector<QString> texts;
  for (int i = 0; i < row->layout()->count(); ++i) {
    QWidget* cell = row->layout()->itemAt(i)->widget();
    if (auto* label = dynamic_cast<TextLabel*>(cell)) {
      texts.push_back(label->Text());
    } else if (const Squircle* badge = badgeIn(cell)) {
      texts.push_back("#" + QString::number(badge->Value()));
    }
  }
  return texts;
}

TEST(TrackTable, ShowsTheHeaderAndOneRowPerTrack) {
  TrackTable empty({});
  EXPECT_EQ(rowTexts(empty.HeaderRow()), (std::vector<QString>{"", "Name", "DR", "Peak dB", "Average dB"}));
  EXPECT_TRUE(empty.TrackRows().empty());

  TrackTable table({{1, "Intro", 12, -0.1f, -9.876f}, {2, "Outro", -1, -0.35f, -12.0f}});
  ASSERT_EQ(table.TrackRows().size(), 2u);
  EXPECT_EQ(rowTexts(table.TrackRows()[0]), (std::vector<QString>{"1", "Intro", "#12", "-0.10", "-9.88"}));
  EXPECT_EQ(rowTexts(table.TrackRows()[1]), (std::vector<QString>{"2", "Outro", "#-1", "-0.35", "-12.00"}));
  EXPECT_EQ(drColor(12), QColor(144, 255, 0));
}

// A narrow table gives up the name first: long names end in "…" with the whole name as the
// tooltip, while the badges and the level columns keep their size.
TEST(TrackTable, ANarrowTableElidesNamesAndKeepsTheFigures) {
  const QString longName = QString("A very long track name ").repeated(6);
  TrackTable table({{1, "Short", 12, -0.1f, -9.5f}, {2, longName, 105, -0.2f, -11.25f}});
  EXPECT_LT(table.minimumSizeHint().width(), 400);
  // Room for "Short" but not for the long name.
  const int width = table.minimumSizeHint().width() + 60;
  table.resize(width, table.minimumSizeHint().height());
  table.show();
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    table.resize(width, table.minimumSizeHint().height());
  }
  const QWidget* shortRow = table.TrackRows()[0];
  const QWidget* longRow = table.TrackRows()[1];
  EXPECT_EQ(longRow->height(), shortRow->height());
  const auto* name = static_cast<TextLabel*>(longRow->layout()->itemAt(1)->widget());
  EXPECT_EQ(name->Wrapping(), TextLabel::Wrap::Elide);
  EXPECT_EQ(name->toolTip(), longName);
  EXPECT_TRUE(static_cast<TextLabel*>(shortRow->layout()->itemAt(1)->widget())->toolTip().isEmpty());
  for (const QWidget* row : table.TrackRows()) {
    const Squircle* badge = badgeIn(row);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->size(), badge->minimumSizeHint());
    for (int i = 2; i < 5; ++i) {
      const QRect cell = row->layout()->itemAt(i)->widget()->geometry();
      EXPECT_GE(cell.width(), valueColumnMin());
      EXPECT_LE(cell.right(), width - 1);
    }
  }
  // Header titles wrap between words and stay off-white.
  const auto* title = static_cast<TextLabel*>(table.HeaderRow()->layout()->itemAt(4)->widget());
  EXPECT_EQ(title->Wrapping(), TextLabel::Wrap::Word);
  EXPECT_EQ(title->TextColor(), QColor(240, 240, 240));
}

TEST(DoubleColumnTable, PutsEveryValueAtAThirdOfTheWidth) {
  DoubleColumnTable table({{"Artist", new Probe({50, 20})}, {"Year", new Probe({80, 20})}});
  table.resize(300, table.minimumSizeHint().height());
  table.show();
  QApplication::processEvents();
  for (QWidget* line : table.Lines()) {
    const std::vector<QRect> rects = geometries(line);
    EXPECT_EQ(rects[0].width(), 99);
    EXPECT_EQ(rects[1].x(), 99);
    EXPECT_EQ(rects[1].width(), 201);
  }
  // Long labels wrap rather than hold the table wide.
  DoubleColumnTable narrow({{"Label code (optional)", new Probe({20, 20})}});
  EXPECT_LT(narrow.minimumSizeHint().width(), TextLabel::PlainMinSize("Label code (optional)", nullptr).width());
}

// Copy as text gives what the table shows, one tab-separated line per track under the titles,
// so that it pastes into a spreadsheet; the duration column only when the report gave some.
TEST(TrackTable, CopiesRowsAsTabSeparatedText) {
  struct Case {
    const char* name;
    std::vector<TrackRow> rows;
    QString text;
  };
  const std::vector<Case> cases = {
      {"no durations",
       {{1, "Intro", 12, -0.1f, -9.876f, {}}, {2, "Unmeasured", 0, -1.f, -12.f, {}}},
       "#\tName\tDR\tPeak dB\tAverage dB\n1\tIntro\t12\t-0.10\t-9.88\n2\tUnmeasured\t\u2013\t-1.00\t-12.00\n"},
      {"some durations",
       {{1, "Intro", 12, -0.1f, -9.876f, "4:05"}, {2, "Hidden", 105, 0.f, -20.f, {}}},
       "#\tName\tDR\tPeak dB\tAverage dB\tDuration\n1\tIntro\t12\t-0.10\t-9.88\t4:05\n"
       "2\tHidden\t105\t0.00\t-20.00\t\n"},
      {"empty", {}, "#\tName\tDR\tPeak dB\tAverage dB\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(TracksAsText(c.rows), c.text) << c.name;
}

// The context menu copies the row under the pointer ("Copy") or the whole table; picking an
// entry puts its text on the clipboard.
TEST(TrackTable, ContextMenuCopiesTheRowUnderThePointer) {
  TrackTable table({{1, "Intro", 12, -0.1f, -9.876f, "4:05"}, {2, "Outro", 9, -0.5f, -8.f, "3:00"}});
  table.resize(600, table.minimumSizeHint().height());
  table.show();
  QApplication::processEvents();
  ASSERT_EQ(table.TrackRows().size(), 2u);
  EXPECT_EQ(table.HeaderRow()->layout()->count(), 6);

  const QWidget* second = table.TrackRows()[1];
  const auto entries = table.CopyEntriesAt(second->mapTo(&table, QPoint(5, 5)));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Label, "Copy");
  EXPECT_EQ(entries[0].Text, "2\tOutro\t9\t-0.50\t-8.00\t3:00");
  EXPECT_EQ(entries[1].Label, "Copy as text");

  const auto onHeader = table.CopyEntriesAt(table.HeaderRow()->mapTo(&table, QPoint(5, 5)));
  ASSERT_EQ(onHeader.size(), 1u);
  EXPECT_EQ(onHeader[0].Label, "Copy as text");

  QMenu* menu = NewCopyMenu(entries, &table);
  menu->actions()[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), entries[0].Text);
  delete menu;
}

}  // namespace
}  // namespace mirolt::components
