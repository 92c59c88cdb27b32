/*
 * Checks the text shown for one album, first through plain functions and then on a live page.
 * albumWithReport builds an album carrying a DR report, which the first tests pass straight to the
 * text and field functions. ReportPageFixture instead loads it into a domain, places a
 * SingleAlbumPage in a GlassWindow and selects the album, so that the panel tests can open, copy
 * and close the report by tapping.
 */
#include "ui/views/album_information.h"

#include "core/dispatch.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/double_column_table.h"
#include "ui/components/text_label.h"
#include "ui/components/track_table.h"
#include "ui/views/dr_report_panel.h"
#include "ui/views/single_album_view.h"
#include "views/album_view_fixtures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

using albumtest::MakeAlbum;

// The two durations add up to 14:05, the length expected below, and the two rows match the default
// track count of albumWithReport.
constexpr char kReport[] =
    "DR         Peak         RMS     Duration Track\n"
    "DR12      -0.10 dB   -14.52 dB      4:05 01-First\n"
    "DR9       -0.31 dB   -10.90 dB     10:00 02-Second\n"
    "Official DR value: DR11\n";

// The ID must stay "reported", as ReportPageFixture selects the album by it. The report is stored
// as given and nothing ties it to `tracks`, so a caller can ask for a mismatch, such as kReport
// with three tracks.
api::AlbumPtr albumWithReport(int64_t year, const std::string& report, int tracks = 2) {
  auto album = MakeAlbum("reported", "Åsa", "Measured", year);
  album->DRLog = report;
  for (int8_t i = 1; i <= tracks; ++i) {
    auto track = std::make_shared<api::Track>();
    track->Position = i;
    track->Name = "Track " + std::to_string(i);
    track->DynamicRange = 10;
    album->Tracks.push_back(track);
  }
  return album;
}

std::vector<QString> labels(const std::vector<InfoField>& fields) {
  std::vector<QString> out;
  for (const InfoField& field : fields) out.push_back(field.Label);
  return out;
}

// What the information card and the headers show for the year, the length and unmeasured DR.
TEST(AlbumInformation, LeavesOutUnknownYearsAndLengthsAndDashesUnmeasuredFigures) {
  struct Case {
    const char* name;
    api::AlbumPtr album;
    QString subtitle;
    QString copy;
    std::optional<QString> length;
  };
  // kReport lists two tracks, so with two on the album the length is 4:05 + 10:00 = 14:05. With
  // three the sum would fall short, and no length is given. Years of zero and below count as
  // unknown.
  const std::vector<Case> cases = {
      {"year and report", albumWithReport(1999, kReport), "Åsa - 1999", "Åsa - Measured (1999)", "14:05"},
      {"year zero", albumWithReport(0, kReport), "Åsa", "Åsa - Measured", "14:05"},
      {"negative year, no report", albumWithReport(-5, ""), "Åsa", "Åsa - Measured", std::nullopt},
      {"report covers fewer tracks", albumWithReport(2001, kReport, 3), "Åsa - 2001", "Åsa - Measured (2001)",
       std::nullopt},
      {"malformed report", albumWithReport(2001, "DR12 \x01\xff garbage\n\n:::\nDR"), "Åsa - 2001",
       "Åsa - Measured (2001)", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlbumSubtitle(*c.album), c.subtitle) << c.name;
    EXPECT_EQ(AlbumCopyText(*c.album), c.copy) << c.name;
    EXPECT_EQ(AlbumLengthText(*c.album), c.length) << c.name;
    const auto captions = labels(AlbumInformationFields(*c.album));
    // The right side is a bool compared as 0 or 1, so the caption must appear exactly once when
    // the year is known and not at all otherwise.
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Release Year"), c.album->ReleaseYear > 0) << c.name;
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Length"), c.length.has_value()) << c.name;
  }

  auto unmeasured = albumWithReport(2001, kReport);
  // Zero stands for a figure not measured and comes out as an en dash, while MakeAlbum's 11 and 14
  // stay numbers.
  unmeasured->MinimumDR = 0;
  const QString text = AlbumInformationText(*unmeasured);
  EXPECT_TRUE(text.startsWith("Artist\tÅsa\nAlbum\tMeasured\nRelease Year\t2001\nLength\t14:05\nAlbum DR\t11\n"
                              "Minimum DR\t\u2013\nMaximum DR\t14\nSource\tCD\n"))
      << text.toStdString();
  EXPECT_FALSE(text.contains("DR scale"));
}

TEST(AlbumInformation, TrackDurationsComeFromTheReport) {
  const auto withReport = trackListing(*albumWithReport(1999, kReport));
  ASSERT_EQ(withReport.size(), 2u);
  EXPECT_EQ(withReport[0].Duration, "4:05");
  EXPECT_EQ(withReport[1].Duration, "10:00");
  for (const auto& row : trackListing(*albumWithReport(1999, "not a report at all"))) EXPECT_TRUE(row.Duration.isEmpty());
}

// Members are destroyed in reverse, so `glass` goes last and its window deletes `page`, which
// Place has made its child. The pointer must not be deleted here.
struct ReportPageFixture {
  albumtest::GlassWindow glass;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  SingleAlbumPage* page;

  explicit ReportPageFixture(api::AlbumPtr album) {
    api::AlbumList list;
    list.Albums = {std::move(album)};
    domain = albumtest::LoadedDomain(list);
    page = SingleAlbumView(glass.gpc, domain, [] {});
    glass.Place(page);
    // The album is selected only once the page is in place, so the page has to fill itself in
    // answer to the selection.
    domain->SetSelectedAlbumID("reported");
  }
};

// The report card starts closed; opened it shows the whole report in a fixed-width font; Copy and
// Save as… keep the report byte for byte.
TEST(DrReportPanel, OpensCopiesAndSavesTheReport) {
  ReportPageFixture f(albumWithReport(1999, kReport));
  ASSERT_NE(f.page->ReportCard(), nullptr);
  EXPECT_EQ(f.page->ReportCard()->Title(), "DR report");
  DrReportPanel* panel = f.page->ReportPanel();
  EXPECT_FALSE(panel->IsOpen());
  // The text widget is null while the report has not been opened, so ReportText is used only after
  // the toggle.
  EXPECT_EQ(panel->ReportText(), nullptr);
  const int closedHeight = f.page->ReportCard()->minimumSizeHint().height();

  albumtest::Tap(panel->ToggleButton());
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->ToggleButton()->Text(), "Hide report");
  EXPECT_EQ(panel->ReportText()->toPlainText(), QString::fromUtf8(kReport));
  // The columns line up: every character of the report takes the same width, whichever
  // monospaced face the machine gives for the font asked for.
  const QFont reportFont = panel->ReportText()->font();
  EXPECT_EQ(reportFont.styleHint(), QFont::Monospace);
  const QFontMetricsF metrics(reportFont);
  for (const QChar c : QString::fromUtf8(kReport)) {
    if (c != '\n') EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance('W')) << QString(c).toStdString();
  }
  // Gives the layout time to take in the opened report before the heights are compared.
  albumtest::Settle(50);
  EXPECT_GT(f.page->ReportCard()->minimumSizeHint().height(), closedHeight);

  albumtest::Tap(panel->CopyButton());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(kReport));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Each of / : * ? becomes an underscore, so "*Black*?" turns into "_Black__". With no separator
  // left, the file stays directly in `dir`, even though the dots of ".." remain.
  const QString path = dir.filePath(DrReportFileName("AC/DC", "../Back: in *Black*?"));
  EXPECT_EQ(QFileInfo(path).dir(), QDir(dir.path()));
  EXPECT_EQ(QFileInfo(path).fileName(), "AC_DC - .._Back_ in _Black__ DR.txt");
  ASSERT_TRUE(SaveDrReport(path, kReport).has_value());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray(kReport));

  // A folder in the way is reported as a failure, not replaced.
  EXPECT_FALSE(SaveDrReport(dir.path(), kReport).has_value());

  albumtest::Tap(panel->ToggleButton());
  EXPECT_FALSE(panel->IsOpen());
}

TEST(DrReportPanel, AnAlbumWithoutAReportSaysSo) {
  ReportPageFixture f(albumWithReport(1999, ""));
  // Without a report there is no toggle button, so the pointer is null.
  EXPECT_EQ(f.page->ReportPanel()->ToggleButton(), nullptr);
  auto* note = albumtest::FindDescendant<components::TextLabel>(f.page->ReportPanel());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Text(), "This album has no DR report.");
  // A leading dot would hide the file.
  EXPECT_EQ(DrReportFileName("..", ".hidden"), "_. - .hidden DR.txt");
}

}  // namespace
}  // namespace mirolt::views
