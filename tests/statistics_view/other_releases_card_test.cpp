/*
 * Checks the card that lists the other releases of an album found in the collection. Fill takes
 * the shown album, looks for its companions in the domain and returns whether there are any; the
 * tests then read the card's links, badges and subtitle. The one-line description of a release is
 * also tested directly.
 */
#include "ui/views/other_releases_card.h"

#include "ui/components/clickable_label.h"
#include "ui/components/squircle.h"
#include "views/album_view_fixtures.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

// Label and catalogue number are overwritten even when empty, so a row shows only what the test
// passed in.
api::AlbumPtr release(const std::string& id, const std::string& title, int year, int dr,
                      const std::string& label = "", const std::string& catalog = "") {
  auto made = albumtest::MakeAlbum(id, "Neil", title, year);
  made->AverageDR = static_cast<int8_t>(dr);
  made->Source = "CDROM";
  made->Label = label;
  made->CatalogNumber = catalog;
  return made;
}

struct OtherReleasesCardTest : ::testing::Test {
  api::AlbumList list = [] {
    api::AlbumList l;
    l.Albums = {release("h1", "Harvest", 1972, 13, "Reprise", "MS 2032"),
                release("h2", "Harvest (2009 Remaster)", 2009, 9),
                release("h3", "HARVEST [Deluxe Edition]", 2022, 11, "", "0093624"),
                release("m1", "Harvest Moon", 1992, 10)};
    return l;
  }();
  // Must stay below list: members are initialised in the order they are declared, and this one is
  // built from it.
  std::shared_ptr<collection::AlbumCollectionDomain> domain = albumtest::LoadedDomain(list);
};

QStringList linkTexts(components::Card* card) {
  QStringList texts;
  for (auto* link : card->findChildren<components::ClickableLabel*>()) texts << link->Text();
  return texts;
}

// Each row names its release by title (edition included), year, source, label and catalogue
// number, beside its DR badge; two releases of one year and source stay apart.
TEST_F(OtherReleasesCardTest, ListsTheOtherReleasesAndMarksTheBestMaster) {
  OtherReleasesCard card(domain, nullptr);
  // The shown release has DR 9 and gets no row of its own; "Harvest Moon" is another title. That
  // leaves 13 and 11, so the first is marked as best master.
  ASSERT_TRUE(card.Fill(list.Albums[1]));
  EXPECT_EQ(linkTexts(&card), (QStringList{"Harvest · 1972 · CD · Reprise · MS 2032 · ★ best master",
                                           "HARVEST [Deluxe Edition] · 2022 · CD · 0093624"}));
  QList<int> badges;
  for (auto* badge : card.findChildren<components::Squircle*>()) badges << badge->Value();
  EXPECT_EQ(badges, (QList<int>{13, 11}));
  EXPECT_EQ(card.Subtitle(), "2 more of this album in your collection");

  // Filled again for the best master itself.
  ASSERT_TRUE(card.Fill(list.Albums[0]));
  // A widget handed to deleteLater remains a child until that event is handled, and findChildren
  // would count old rows with the new ones. No event loop runs here, so the deletions are carried
  // out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(card.Subtitle(), "This release has the highest average DR: the best master");
  EXPECT_EQ(linkTexts(&card).size(), 2);
  // The best master is now the shown album, so the subtitle says so and neither row carries the
  // mark.
  EXPECT_FALSE(linkTexts(&card).join("\n").contains("best master"));
}

TEST_F(OtherReleasesCardTest, ALinkOpensThatRelease) {
  OtherReleasesCard card(domain, nullptr);
  ASSERT_TRUE(card.Fill(list.Albums[0]));
  auto links = card.findChildren<components::ClickableLabel*>();
  ASSERT_EQ(links.size(), 2);
  // Calls the link's handler without a mouse event. With "h1" shown, the rows are "h2" and "h3",
  // so index 1 is "h3".
  links[1]->Tapped();
  EXPECT_EQ(domain->GetSelectedAlbumID(), "h3");
}

TEST_F(OtherReleasesCardTest, AnAlbumWithoutOtherReleasesHasNone) {
  OtherReleasesCard card(domain, nullptr);
  // "Harvest Moon" shares the artist and its first word with the others, which is not enough to
  // group them.
  EXPECT_FALSE(card.Fill(list.Albums[3]));
}

TEST(OtherReleaseLine, LeavesOutWhatIsUnknown) {
  auto bare = albumtest::MakeAlbum("b", "Neil", "", 0);
  bare->Label.clear();
  bare->CatalogNumber.clear();
  // An empty title is replaced by a word, while the missing year, label and number go together
  // with their separators.
  EXPECT_EQ(OtherReleaseLine(*bare, false), "Untitled · CD");
}

}  // namespace
}  // namespace mirolt::views
