#include "ui/views/statistics_view.h"

#include "csv/csv_reader.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"
#include "ui/views/statistics_charts.h"
#include "views/album_view_fixtures.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

using albumtest::GlassWindow;
using albumtest::LoadedDomain;

api::AlbumPtr album(const std::string& id, const std::string& artist, const std::string& title, int year, int dr) {
  auto made = albumtest::MakeAlbum(id, artist, title, year);
  made->AverageDR = static_cast<int8_t>(dr);
  return made;
}

api::AlbumList smallCollection() {
  api::AlbumList list;
  list.Albums = {album("a1", "Ann", "Loud", 1999, 6), album("a2", "Ann", "Quiet", 1979, 14),
                 album("b1", "Ben", "Middle", 1999, 10), album("b2", "Ben", "Also loud", 2005, 6)};
  return list;
}

struct StatisticsViewTest : ::testing::Test {
  GlassWindow window;
  std::shared_ptr<collection::AlbumCollectionDomain> domain = LoadedDomain(smallCollection());
  WindowSignature signature{domain, window.gpc, nullptr, window.window};

  StatisticsPage* openedPage() {
    auto* page = new StatisticsPage(signature);
    window.Place(page);
    EXPECT_TRUE(test::RunInEventLoop([] {}, [page] { return page->Shown() != nullptr; }));
    return page;
  }
};

// The texts of the labels in `root` (they carry no meta-object of their own: told apart by type).
QStringList textsIn(QWidget* root) {
  QStringList texts;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* label = dynamic_cast<components::TextLabel*>(child)) texts << label->Text();
  }
  return texts;
}

QList<components::ClickableLabel*> linksIn(QWidget* root) {
  return root->findChildren<components::ClickableLabel*>();
}

TEST_F(StatisticsViewTest, FiguresArriveFromTheBackgroundAndAreKeptForTheCollection) {
  StatisticsPage* first = openedPage();
  ASSERT_TRUE(first->Shown());
  EXPECT_EQ(first->Shown()->Figures.Totals.Albums, 4u);
  // A page opened again on the same collection builds from the kept figures: it shows them
  // after a few turns of the event loop without working them out again.
  StatisticsPage second(signature);
  EXPECT_TRUE(second.findChildren<components::Card*>().isEmpty()) << "no working card for kept figures";
  ASSERT_TRUE(test::RunInEventLoop([] {}, [&second] { return second.Shown() != nullptr; }));
  EXPECT_EQ(second.Shown(), first->Shown());
  EXPECT_TRUE(second.Histogram());

  // The browse filter narrows the figures, and the page says so.
  const collection::AlbumFilter loudOrOpen{.Bands = {collection::DRBand::Compressed, collection::DRBand::VeryDynamic}, .Sources = {}};
  StatisticsPage filtered(signature, loudOrOpen);
  ASSERT_TRUE(test::RunInEventLoop([] {}, [&filtered] { return filtered.Shown() != nullptr; }));
  EXPECT_EQ(filtered.Shown()->Figures.Totals.Albums, 3u);
  EXPECT_TRUE(textsIn(&filtered).contains("Only the albums the All Artists filter shows: DR ≤ 8 or ≥ 14."));
  EXPECT_TRUE(textsIn(&second).filter("filter shows").isEmpty());

  // The figures of each filter are kept: going back to one is answered at once.
  for (const auto& [filter, figures] : {std::pair{collection::AlbumFilter{}, first->Shown()},
                                        std::pair{loudOrOpen, filtered.Shown()}}) {
    statistics::ShownStatisticsPtr answered;
    statistics::RequestStatistics(*domain, filter, [&answered](statistics::ShownStatisticsPtr s) { answered = s; });
    EXPECT_EQ(answered, figures);
  }

  // Another collection is worked out anew.
  api::AlbumList other;
  other.Albums = {album("c1", "Cy", "Solo", 2010, 9)};
  domain->UpdateCollection(&other);
  StatisticsPage third(signature);
  EXPECT_FALSE(third.Shown());
  EXPECT_EQ(third.findChildren<components::Card*>().size(), 1) << "the working card while the figures are worked out";
  EXPECT_TRUE(test::RunInEventLoop([] {}, [&third] { return third.Shown() != nullptr; }));
  EXPECT_EQ(third.Shown()->Figures.Totals.Albums, 1u);
}

TEST_F(StatisticsViewTest, PageClosedWhileItsCardsAreBuiltLeavesNothingRunning) {
  openedPage();
  // Kept figures: the cards are built one per turn; close the page half way through each time.
  for (int turnsBeforeClosing = 0; turnsBeforeClosing < 4; ++turnsBeforeClosing) {
    auto* page = new StatisticsPage(signature, {}, window.window);
    page->setGeometry(window.window->rect());
    page->show();
    for (int turn = 0; turn < turnsBeforeClosing; ++turn) QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(page->Shown()) << "closed after " << turnsBeforeClosing << " turns";
    delete page;
    // The turns still queued for the closed page must find nothing to do.
    for (int turn = 0; turn < 8; ++turn) QCoreApplication::sendPostedEvents();
  }
}

TEST_F(StatisticsViewTest, ChosenBarListsItsAlbumsAndALinkOpensTheAlbum) {
  StatisticsPage* page = openedPage();
  ASSERT_TRUE(page->Histogram());
  QApplication::setActiveWindow(page->window());
  page->Histogram()->setFocus();
  // Right with no bar chosen yet chooses the first one.
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(page->Histogram(), &right);
  EXPECT_EQ(page->Histogram()->ChosenDR(), 6);
  EXPECT_TRUE(page->Histogram()->FocusRingShown());
  auto links = linksIn(page->BarAlbums());
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]->Text().toStdString(), "DR 6 · Ann — Loud [1999]");
  EXPECT_EQ(links[1]->Text().toStdString(), "DR 6 · Ben — Also loud [2005]");

  page->Histogram()->ChooseDR(14);
  QCoreApplication::processEvents();
  links = linksIn(page->BarAlbums());
  ASSERT_EQ(links.size(), 1u);
  links[0]->Tapped();
  EXPECT_EQ(domain->GetSelectedArtist(), "Ann");
  EXPECT_EQ(domain->GetSelectedAlbumID(), "a2");
}

TEST_F(StatisticsViewTest, ExportWritesTheShownAlbumsAsCsv) {
  StatisticsPage* page = openedPage();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const bool tracks : {false, true}) {
    const QString path = dir.filePath(tracks ? "tracks.csv" : "albums.csv");
    std::optional<bool> result;
    page->ExportCsv(path, tracks, [&result](bool ok) { result = ok; });
    ASSERT_TRUE(test::RunInEventLoop([] {}, [&result] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto rows = test::ReadCsv(file.readAll().toStdString());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 5u);  // the header and four albums, which have no tracks
    EXPECT_EQ((*rows)[0][0], "Artist");
  }
  std::optional<bool> failed;
  page->ExportCsv(dir.filePath("no-such-folder/albums.csv"), false, [&failed](bool ok) { failed = ok; });
  ASSERT_TRUE(test::RunInEventLoop([] {}, [&failed] { return failed.has_value(); }));
  EXPECT_FALSE(*failed);
}

// The chosen bar is framed in two tones just outside it: the text colour next to the bar, and
// beyond it the one of black and white furthest from the text, so the frame shows on a red bar
// as on the glass.
TEST_F(StatisticsViewTest, ChosenBarIsFramedInTwoTones) {
  StatisticsPage* page = openedPage();
  DRHistogramView* histogram = page->Histogram();
  ASSERT_TRUE(histogram);
  EXPECT_TRUE(histogram->ChosenBarRect().isEmpty());
  histogram->ChooseDR(6);
  QCoreApplication::processEvents();
  const QRectF bar = histogram->ChosenBarRect();
  ASSERT_FALSE(bar.isEmpty());
  const QImage shot = histogram->grab().toImage();
  const qreal dpr = shot.devicePixelRatio();
  const QColor text = theme::ThemeColor(nullptr, theme::ColorNameForeground);
  const QColor halo = text.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
  // Walking out from the bar's left edge along its middle: the text colour, then the halo.
  const int y = qRound(bar.center().y() * dpr);
  int textAt = -1;
  int haloAt = -1;
  for (int step = 0; step <= qRound(3 * kChosenBarLineWidth * dpr); ++step) {
    const QRgb pixel = shot.pixel(qRound(bar.left() * dpr) - step, y);
    if (textAt < 0 && pixel == text.rgb()) textAt = step;
    if (haloAt < 0 && pixel == halo.rgb()) haloAt = step;
  }
  EXPECT_GE(textAt, 0);
  EXPECT_GT(haloAt, textAt);
}

TEST_F(StatisticsViewTest, SavedPlotImageHasTheScreenScale) {
  StatisticsPage* page = openedPage();
  ASSERT_TRUE(page->YearChart());
  const QImage image = ChartImage(page->YearChart());
  const qreal dpr = page->YearChart()->devicePixelRatioF();
  EXPECT_EQ(image.width(), qRound(page->YearChart()->width() * dpr));
  EXPECT_EQ(image.devicePixelRatio(), dpr);
  EXPECT_EQ(qAlpha(image.pixel(1, 1)), 255);

  // A title, a line under it and a legend make the picture taller than the plot; the chosen
  // bar's frame and the focus ring stay on the screen.
  DRHistogramView* histogram = page->Histogram();
  components::TextLabel legend(QStringLiteral("Legend"));
  const ChartCaption caption{QStringLiteral("Average DR"), QStringLiteral("4 albums · saved 2026-12-18"), &legend};
  const QImage unchosen = ChartImage(histogram, caption);
  EXPECT_GT(unchosen.height(), qRound(histogram->height() * dpr));
  QApplication::setActiveWindow(page->window());
  histogram->setFocus();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(histogram, &right);
  ASSERT_TRUE(histogram->FocusRingShown());
  EXPECT_EQ(ChartImage(histogram, caption), unchosen);
}

}  // namespace
}  // namespace mirolt::views
