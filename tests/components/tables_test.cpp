#include "ui/components/column_layout.h"
#include "ui/components/double_column_layout.h"
#include "ui/components/double_column_table.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/components/track_table.h"

#include <QApplication>
#include <QClipboard>

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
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

int bold(const QString& text) { return TextLabel::PlainMinSize(text, nullptr, {.bold = true}).width(); }
int regular(const QString& text) { return TextLabel::PlainMinSize(text, nullptr).width(); }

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

// Track numbers are drawn bold and never cut short: the position column is as wide as the widest
// of them in bold, whatever the font.
TEST(TrackColumns, ThePositionColumnHoldsEveryNumberInBold) {
  const QStringList cases[] = {{"1", "9"}, {"1", "10"}, {"10", "11", "12"}, {"99"}, {"100"}, {"8", "99", "127"}, {"999"}};
  for (const QStringList& positions : cases) {
    SCOPED_TRACE(positions.join(' ').toStdString());
    const TrackColumns columns({positions, "Name", {}, {{"DR", {}, 28}}});
    for (int rowWidth : {0, 200, 720, 1400}) {
      const TrackColumnWidths widths = columns.WidthsFor(rowWidth, nullptr);
      for (const QString& position : positions) EXPECT_GE(widths.position, bold(position)) << position.toStdString();
    }
  }
}

// In a table, every number from 10 on is drawn whole in its bold label, narrow or wide.
TEST(TrackTable, TrackNumbersFromTenOnAreNeverCutShort) {
  std::vector<TrackRow> rows;
  for (int8_t position : {1, 9, 10, 11, 99, 100, 127}) rows.push_back({position, "Holland", 12, -0.1f, -9.5f, {}});
  TrackTable table(std::move(rows));
  for (int width : {table.minimumSizeHint().width(), 720, 1400}) {
    table.resize(width, table.minimumSizeHint().height());
    table.show();
    QApplication::processEvents();
    for (const QWidget* row : table.TrackRows()) {
      const auto* number = static_cast<TextLabel*>(row->layout()->itemAt(0)->widget());
      EXPECT_TRUE(number->Bold());
      EXPECT_GE(number->width(), TextLabel::PlainMinSize(number->Text(), number, {.bold = true}).width())
          << number->Text().toStdString() << " at " << width;
      EXPECT_TRUE(number->toolTip().isEmpty()) << number->Text().toStdString();
    }
    const auto* title = static_cast<TextLabel*>(table.HeaderRow()->layout()->itemAt(1)->widget());
    EXPECT_GE(title->width(), TextLabel::PlainMinSize("Name", title, {.bold = true}).width()) << width;
    if (width >= 720) {
      const auto* name = static_cast<TextLabel*>(table.TrackRows()[0]->layout()->itemAt(1)->widget());
      EXPECT_TRUE(name->toolTip().isEmpty()) << width;  // "Holland" whole
    }
  }
}

// The figures take what they need and the name column the rest; in a narrow row the value titles
// wrap before a name is cut short, then the name gives way down to its title.
TEST(TrackColumns, TheNameTakesWhatTheFiguresLeave) {
  const TrackColumns columns({{"1", "12"}, "Name", {"Intro", "Hollandaise"},
                              {{"DR", {}, 28}, {"Peak dB", {"-0.10", "-12.35"}}, {"Average dB", {"-9.88"}}}});
  const int pos = bold("12");
  const int dr = std::max(28, bold("DR"));
  const int peakWant = std::max(regular("-12.35"), bold("Peak dB"));
  const int peakNeed = std::max(regular("-12.35"), bold("Peak"));
  const int avgWant = std::max(regular("-9.88"), bold("Average dB"));
  const int avgNeed = std::max(regular("-9.88"), bold("Average"));
  const int nameMin = bold("Name");
  const int nameWant = std::max(nameMin, regular("Hollandaise"));
  const int figures = pos + dr + peakWant + avgWant;
  const int wrapped = pos + dr + peakNeed + avgNeed;
  ASSERT_LT(figures + nameWant, 400);
  ASSERT_LT(wrapped, figures);
  struct Case {
    const char* name;
    int rowWidth;
    TrackColumnWidths expected;
  };
  const Case cases[] = {
      {"1400 wide", 1400, {pos, 1400 - figures, {dr, peakWant, avgWant}}},
      {"400 wide", 400, {pos, 400 - figures, {dr, peakWant, avgWant}}},
      {"every name whole, titles on one line", figures + nameWant, {pos, nameWant, {dr, peakWant, avgWant}}},
      {"titles wrapped for the names", wrapped + nameWant, {pos, nameWant, {dr, peakNeed, avgNeed}}},
      {"names give way", wrapped + nameMin + 3, {pos, nameMin + 3, {dr, peakNeed, avgNeed}}},
      {"narrower than everything", 10, {pos, nameMin, {dr, peakNeed, avgNeed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TrackColumnWidths widths = columns.WidthsFor(c.rowWidth, nullptr);
    EXPECT_EQ(widths, c.expected);
    if (c.rowWidth >= columns.MinimumWidth(nullptr)) EXPECT_EQ(widths.Total(), c.rowWidth);
  }
  EXPECT_EQ(columns.MinimumWidth(nullptr), wrapped + nameMin);
  // Between the two, the titles give up only what the names need.
  const TrackColumnWidths between = columns.WidthsFor(figures + nameWant - 5, nullptr);
  EXPECT_EQ(between.name, nameWant);
  EXPECT_EQ(between.Total(), figures + nameWant - 5);
}

TEST(ColumnLayout, PlacesTheColumnsSideBySideAtFullHeight) {
  auto columns = std::make_shared<const TrackColumns>(
      TrackColumnTexts{{"7"}, "Name", {"Intro"}, {{"DR", {}, 28}, {"Peak dB", {"-0.10"}}, {"Average dB", {"-9.88"}}}});
  const TrackColumnWidths widths = columns->WidthsFor(600, nullptr);
  auto* layout = new columnLayout(columns);
  std::unique_ptr<QWidget> row(layout::NewContainer(layout, {}));
  for (QSize size : {QSize(5, 5), QSize(5, 40), QSize(28, 28), QSize(5, 5), QSize(5, 5)}) layout->addWidget(new Probe(size));
  EXPECT_EQ(layout->minimumSize(), QSize(columns->MinimumWidth(nullptr), 40));
  place(row.get(), {600, 40});
  int x = 0;
  const std::vector<int> expected{widths.position, widths.name, widths.values[0], widths.values[1], widths.values[2]};
  const std::vector<QRect> rects = geometries(row.get());
  ASSERT_EQ(rects.size(), expected.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i], QRect(x, 0, expected[i], 40)) << i;
    x += expected[i];
  }
  EXPECT_EQ(x, 600);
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
    if (cell->testAttribute(Qt::WA_WState_ExplicitShowHide) && cell->isHidden()) continue;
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

// Refilled, the table shows the new rows in the lines it has, makes lines only for rows past the
// most it has shown, and measures its columns for the new texts.
TEST(TrackTable, RefilledItShowsTheNewRowsAndMeasuresThemAnew) {
  TrackTable table({{1, "Intro", 12, -0.1f, -9.876f, "4:05"}, {2, "Outro", 9, -0.35f, -12.0f, "10:00"},
                    {3, "Coda", 8, -1.0f, -13.0f, "1:00"}});
  const QWidget* firstLine = table.TrackRows()[0];
  ASSERT_GT(table.minimumSizeHint().width(), 0);

  const std::vector<TrackRow> fewer{{10, "A much longer name than any before", 105, -0.2f, -11.25f},
                                    {11, "B", 14, -0.5f, -10.0f}};
  table.SetRows(fewer);
  EXPECT_EQ(rowTexts(table.HeaderRow()), (std::vector<QString>{"", "Name", "DR", "Peak dB", "Average dB"}));
  ASSERT_EQ(table.TrackRows().size(), 2u);
  EXPECT_EQ(table.TrackRows()[0], firstLine);
  EXPECT_EQ(rowTexts(table.TrackRows()[1]), (std::vector<QString>{"11", "B", "#14", "-0.50", "-10.00"}));
  EXPECT_EQ(table.minimumSizeHint(), TrackTable(fewer).minimumSizeHint());

  table.SetRows({{1, "Intro", 12, -0.1f, -9.876f, "4:05"}, {2, "Outro", 9, -0.35f, -12.0f, "10:00"},
                 {3, "Coda", 8, -1.0f, -13.0f, "1:00"}, {4, "Encore", 7, -1.0f, -13.0f, "2:00"}});
  ASSERT_EQ(table.TrackRows().size(), 4u);
  EXPECT_EQ(rowTexts(table.TrackRows()[3]), (std::vector<QString>{"4", "Encore", "#7", "-1.00", "-13.00", "2:00"}));
  EXPECT_EQ(rowTexts(table.HeaderRow()).back(), "Duration");

  // To assistive technology a table of rows, each read as the line it shows now.
  QAccessibleInterface* tracks = QAccessible::queryAccessibleInterface(&table);
  ASSERT_NE(tracks, nullptr);
  EXPECT_EQ(tracks->role(), QAccessible::Table);
  EXPECT_EQ(tracks->text(QAccessible::Name), "Tracks");
  QAccessibleInterface* last = QAccessible::queryAccessibleInterface(table.TrackRows()[3]);
  EXPECT_EQ(last->role(), QAccessible::Row);
  EXPECT_EQ(last->text(QAccessible::Name), "4. Encore, DR 7, peak -1.00 dB, average -13.00 dB, 2:00");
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
      const QWidget* cell = row->layout()->itemAt(i)->widget();
      const auto* title = static_cast<TextLabel*>(table.HeaderRow()->layout()->itemAt(i)->widget());
      for (const QString& word : title->Text().split(' ')) EXPECT_GE(cell->width(), bold(word));
      if (const auto* figure = dynamic_cast<const TextLabel*>(cell)) EXPECT_GE(cell->width(), regular(figure->Text()));
      EXPECT_LE(cell->geometry().right(), width - 1);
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
