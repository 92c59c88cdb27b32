// Names as the service may hand them over, with line breaks, tabs and terminal codes inside:
// every page draws them on one line with blanks in their place, the records keep them as they
// are, and the log shows them escaped on a line of their own.

#include "support/log_capture.h"
#include "ui/canvas/text_object.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/text_label.h"
#include "ui/views/albums_by_artist_view.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/single_album_view.h"
#include "views/album_view_fixtures.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

const std::string kArtist = "Kent\nLive\t\x1b[2J";
const std::string kTitle = "Isola\r\n(Remastered)";
const std::string kTrack = "\tVinternoll2\n";

// Every text drawn inside `root`.
QStringList drawnTexts(const QWidget* root) {
  QStringList texts;
  for (QObject* object : root->findChildren<QObject*>()) {
    if (auto* text = dynamic_cast<canvas::TextObject*>(object)) texts << text->Text();
    if (auto* label = dynamic_cast<components::TextLabel*>(object)) texts << label->Text();
    if (auto* label = dynamic_cast<components::ClickableLabel*>(object)) texts << label->Text();
  }
  return texts;
}

// A line break or a control code other than the tabs some labels of the program's own line
// their values up with.
bool breaksOrControls(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; });
}

void expectOneLineTexts(const QWidget* root, const QStringList& expected) {
  const QStringList texts = drawnTexts(root);
  for (const QString& text : texts) EXPECT_FALSE(breaksOrControls(text)) << text.toStdString();
  for (const QString& text : expected) EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

struct HostileCollection {
  api::AlbumList list;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  albumtest::GlassWindow glass;

  HostileCollection() {
    auto album = albumtest::MakeAlbum("id\n1", kArtist, kTitle, 1996, 1);
    auto track = std::make_shared<api::Track>();
    track->Position = 1;
    track->Name = kTrack;
    album->Tracks.push_back(track);
    album->Label = "Nordic\nTone";
    list.Albums = {album};
    domain = albumtest::LoadedDomain(list);
  }
};

TEST(HostileNames, PagesDrawThemOnOneLineAndTheLogEscapesThem) {
  HostileCollection c;
  test::LogCapture log;

  AlbumsByArtistPage* artistPage = AlbumsByArtistView(c.glass.gpc, c.domain, [] {});
  c.glass.Place(artistPage);
  c.domain->SetSelectedArtist(kArtist);
  albumtest::Settle(50);
  expectOneLineTexts(artistPage, {"Kent Live [2J", "Isola (Remastered) [1996]", "Label:\t\t\tNordic Tone"});
  EXPECT_TRUE(log.Contains("Updating AlbumsByArtistView, selectedArtist:  Kent\\nLive\\t\\x1b[2J\n"));

  albumtest::GlassWindow albumGlass;
  SingleAlbumPage* albumPage = SingleAlbumView(albumGlass.gpc, c.domain, [] {});
  albumGlass.Place(albumPage);
  c.domain->SetSelectedAlbumID("id\n1");
  albumtest::Settle(50);
  expectOneLineTexts(albumPage, {"Isola (Remastered)", "Kent Live [2J - 1996", "Vinternoll2", "Nordic Tone"});
  EXPECT_TRUE(log.Contains("Updating SingleAlbumView, selectedAlbumID:  id\\n1\n"));

  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
  // The records are as they came.
  EXPECT_EQ(c.list.Albums[0]->Artist, kArtist);
  EXPECT_EQ(c.list.Albums[0]->Album, kTitle);
  EXPECT_EQ(c.list.Albums[0]->Tracks[0]->Name, kTrack);
}

TEST(HostileNames, GridCaptionsShowThemOnOneLine) {
  HostileCollection c;
  std::unique_ptr<ArtistTileGrid> grid(new ArtistTileGrid(c.domain));
  grid->resize(albumArtSize, albumArtSize);
  grid->show();
  ASSERT_NE(grid->TileAt(0), nullptr);
  expectOneLineTexts(grid->TileAt(0), {"Kent Live [2J"});
}

}  // namespace
}  // namespace mirolt::views
