#include "ui/views/other_releases_card.h"

#include "ui/components/clickable_label.h"
#include "views/album_view_fixtures.h"

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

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
  std::shared_ptr<collection::AlbumCollectionDomain> domain = albumtest::LoadedDomain(list);
};

QStringList linkTexts(components::Card* card) {
  QStringList texts;
  for (auto* link : card->findChildren<components::ClickableLabel*>()) texts << link->Text();
  return texts;
}

TEST_F(OtherReleasesCardTest, ListsTheOtherReleasesAndMarksTheBestMaster) {
  std::unique_ptr<components::Card> card(NewOtherReleasesCard(list.Albums[1], domain, nullptr));
  ASSERT_TRUE(card);
  EXPECT_EQ(linkTexts(card.get()),
            (QStringList{"1972 · CD · Reprise · MS 2032 · DR 13 · ★ best master", "2022 · CD · 0093624 · DR 11"}));
  EXPECT_EQ(card->Subtitle(), "2 more of this album in your collection");

  std::unique_ptr<components::Card> best(NewOtherReleasesCard(list.Albums[0], domain, nullptr));
  ASSERT_TRUE(best);
  EXPECT_EQ(best->Subtitle(), "This release has the highest average DR: the best master");
  EXPECT_FALSE(linkTexts(best.get()).join("\n").contains("best master"));
}

TEST_F(OtherReleasesCardTest, ALinkOpensThatRelease) {
  std::unique_ptr<components::Card> card(NewOtherReleasesCard(list.Albums[0], domain, nullptr));
  ASSERT_TRUE(card);
  auto links = card->findChildren<components::ClickableLabel*>();
  ASSERT_EQ(links.size(), 2);
  links[1]->Tapped();
  EXPECT_EQ(domain->GetSelectedAlbumID(), "h3");
}

TEST_F(OtherReleasesCardTest, AnAlbumWithoutOtherReleasesHasNoCard) {
  EXPECT_EQ(NewOtherReleasesCard(list.Albums[3], domain, nullptr), nullptr);
}

}  // namespace
}  // namespace mirolt::views
