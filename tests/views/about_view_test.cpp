/*
 * Checks the about page from its data to its widgets: credits read out of a Markdown table, the
 * description of the build, and the cards that show both. The widget tests take many of their
 * expected texts from the data functions, which tests of their own compare with fixed values, so a
 * wrong text there points to the data and a wrong layout to the page. Widgets are shown and events
 * processed before sizes or visibility are read, because layouts settle only then.
 */
#include "ui/views/about_view.h"

#include "assets/images.h"
#include "support/log_capture.h"
#include "ui/components/card.h"
#include "ui/components/double_column_table.h"
#include "ui/components/link_label.h"
#include "ui/views/update_notice.h"
#include "ui/components/text_label.h"
#include "ui/views/about_credits.h"
#include "ui/views/background_name.h"
#include "ui/views/build_info.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::views {
namespace {

// The descendants of `root` of type T, in the order findChildren gives. Several canvas and
// component classes carry no meta-object, so findChildren<T*> cannot tell them apart.
template <typename T>
QList<T*> descendants(const QObject* root) {
  // The search goes through all levels below root, but root itself is not a candidate.
  QList<T*> found;
  for (QObject* child : root->findChildren<QObject*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.append(typed);
  }
  return found;
}

TEST(AboutCredits, PictureTableGroupsByAuthorAndIgnoresEverythingElse) {
  // Mixes good rows with near misses: an empty author, a file that is not a picture, a row with
  // too few cells, loose text with bars, and a second table.
  const std::string markdown =
      "# Credits\n"
      "| file | source wallpaper (Debian package) | author | licence |\n"
      "|---|---|---|---|\n"
      "| b.jpg | Dawn (pack-one) | Ann | CC-BY-4.0 |\n"
      "| a.jpg | Dusk (pack-one) | Bo | GPL-2+ |\n"
      "| c.jpg | Noon (pack-two) | Ann | LGPL-3 |\n"
      "| d.jpg | Plain | Cy | MIT |\n"
      "| e.jpg | Orphan (pack) |  | MIT |\n"
      "| notes.txt | x (y) | Dee | MIT |\n"
      "| short.jpg | only two |\n"
      "Text | with | bars\n"
      "| label | credit |\n"
      "| b, c | Ann (merged row of another table) |\n";
  const std::vector<CreditRow> rows = CreditRowsFromMarkdown(markdown);
  // Four pictures are usable, and b.jpg and c.jpg share an author, so they fold into one row that
  // joins their names, licences and packages: three rows in all.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Label, QStringLiteral("B, C"));
  EXPECT_EQ(rows[0].Credit, QStringLiteral("Ann, CC-BY-4.0, LGPL-3 (pack-one, pack-two)"));
  EXPECT_EQ(rows[1].Label, QStringLiteral("A"));
  EXPECT_EQ(rows[1].Credit, QStringLiteral("Bo, GPL-2+ (pack-one)"));
  EXPECT_EQ(rows[2].Label, QStringLiteral("D"));
  // Without a package in brackets, the wallpaper's own name takes the package's place.
  EXPECT_EQ(rows[2].Credit, QStringLiteral("Cy, MIT (Plain)"));
  EXPECT_TRUE(CreditRowsFromMarkdown("").empty());
}

TEST(AboutCredits, ShippedCreditsNameEveryBackgroundOnceWithOneRowPerAuthor) {
  QStringList photos;
  // The shipped pictures are the reference: a background without a credit, or a credit for a
  // picture that is gone, makes the two sorted lists differ below.
  for (const std::string& file : assets::Images.List()) {
    if (file.ends_with(".jpg")) photos << BackgroundDisplayName(file.substr(0, file.size() - 4));
  }
  // A fixed count keeps an empty or shortened list from matching credits that are just as short;
  // adding a background means changing it.
  ASSERT_EQ(photos.size(), 11);

  const std::vector<CreditRow> rows = BackgroundCredits();
  QStringList named;
  QStringList authors;
  for (const CreditRow& row : rows) {
    // Spaces inside a name are non-breaking in the label, so "New York" stays on one line; they
    // become plain again here to match the display names, and the split at comma and space
    // separates the names.
    named << QString(row.Label).replace(QChar::Nbsp, ' ').split(QStringLiteral(", "));
    // The author is the text before the first comma: "Ann, CC-BY-4.0 (pack-one)" gives "Ann".
    authors << row.Credit.section(',', 0, 0);
  }
  named.sort();
  photos.sort();
  EXPECT_EQ(named, photos);
  // An author with two rows would appear twice, and dropping the repeat would leave fewer authors
  // than rows.
  authors.removeDuplicates();
  EXPECT_EQ(authors.size(), static_cast<qsizetype>(rows.size()));

  auto risto = std::find_if(rows.begin(), rows.end(), [](const CreditRow& r) {
    return r.Credit.startsWith(QStringLiteral("Risto Saukonpää,"));
  });
  ASSERT_NE(risto, rows.end());
  // The pictures go by the names the settings give them, not their file names.
  EXPECT_EQ(risto->Label, QStringLiteral("Forest, New\u00A0York"));
}

// Each credit wraps within the card instead of being cut, and copies from its context menu.
TEST(AboutView, CreditCardShowsOneWrappingRowPerAuthor) {
  // The card comes as a raw pointer and has no parent to delete it, so the test takes ownership.
  std::unique_ptr<components::Card> card(backgroundAboutCard(glass::EmptyGlassPaneConfig()));
  card->resize(400, card->minimumSizeHint().height());
  card->show();
  QApplication::processEvents();
  const std::vector<CreditRow> rows = BackgroundCredits();
  const QList<components::TextLabel*> labels = descendants<components::TextLabel>(card->Content());
  // Labels come in pairs, name and then credit, so row i is found at 2i and 2i + 1: row 3 is
  // labels 6 and 7.
  ASSERT_EQ(labels.size(), 2 * static_cast<qsizetype>(rows.size()));
  bool wrapped = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    components::TextLabel* label = labels[static_cast<qsizetype>(2 * i)];
    components::TextLabel* credit = labels[static_cast<qsizetype>(2 * i + 1)];
    EXPECT_EQ(label->Text(), rows[i].Label);
    EXPECT_EQ(label->width(), 120);
    EXPECT_EQ(credit->Text(), rows[i].Credit);
    EXPECT_EQ(credit->Wrapping(), components::TextLabel::Wrap::Word);
    // A credit that widened with its text instead of wrapping would reach past the content's edge.
    EXPECT_LE(credit->geometry().right(), card->Content()->width());
    EXPECT_EQ(credit->contextMenuPolicy(), Qt::CustomContextMenu);
    // A credit taller than the least height of its name label takes up more than one line.
    wrapped = wrapped || credit->height() > label->minimumSizeHint().height();
  }
  EXPECT_TRUE(wrapped);  // some credit is longer than one line at this width
  EXPECT_EQ(card->Title(), QStringLiteral("Background images"));
  EXPECT_EQ(card->Subtitle(), QStringLiteral("Credit for the background images"));
}

TEST(AboutView, VersionBlockHasFourParagraphsWithTabbedCaptions) {
  // The blank line after each entry matters: Markdown would otherwise run the entries together
  // into one paragraph.
  EXPECT_EQ(VersionMarkdown({"0.8.1", "release, Qt 6.4.2", "linux", "amd64"}),
            QStringLiteral("App version:\t0.8.1\n\nBuild version:\trelease, Qt 6.4.2\n\nTarget OS:\t\tlinux\n\n"
                           "Architecture:\tamd64\n\n"));
  const BuildInfo build = ThisBuild();
  // The version is written out here and again in the first card's subtitle below, so a new release
  // has to change both.
  EXPECT_EQ(build.AppVersion, QStringLiteral("0.8.1"));
  // The kind of build and its Qt, never the compiler's own version text.
  EXPECT_TRUE(build.BuildVersion.endsWith(QStringLiteral(", Qt " QT_VERSION_STR))) << build.BuildVersion.toStdString();
#if defined(__GNUC__)
  // The macro holds the compiler's version text and is defined by GCC and by compilers that follow
  // it, hence the guard.
  EXPECT_FALSE(build.BuildVersion.contains(QStringLiteral(__VERSION__)));
#endif
#if defined(__linux__) && defined(__x86_64__)
  EXPECT_EQ(build.TargetOS, QStringLiteral("linux"));
  EXPECT_EQ(build.Architecture, QStringLiteral("amd64"));
#endif
}

TEST(AboutView, PageShowsTheThreeCardsTheAnimationAndTheVersionBlock) {
  test::LogCapture log;
  // The log capture is already in place here, so messages from building the page are seen as well
  // as those from showing it.
  std::unique_ptr<QScrollArea> page(AboutView({}));
  page->resize(1000, 700);
  page->show();
  QApplication::processEvents();

  QStringList titles;
  QList<components::Card*> cards = descendants<components::Card>(page->widget());
  for (components::Card* card : cards) titles << card->Title();
  ASSERT_EQ(titles, (QStringList{"About", "Background images", "Shortcuts"}));
  EXPECT_EQ(cards[0]->Subtitle(), QStringLiteral("Version 0.8.1"));
  // The left column takes half the width, 16 units before the credits.
  const int column = (page->widget()->width() - 16) / 2;
  // With a content width of 984, for example, the column is (984 − 16) / 2 = 484 wide and the
  // second card starts at 500.
  EXPECT_EQ(cards[0]->width(), column);
  EXPECT_EQ(cards[1]->x(), column + 16);
  EXPECT_EQ(cards[2]->width(), column);
  // A widget's own position is relative to its parent, so both cards are mapped to the page before
  // their heights are compared.
  const auto top = [&](QWidget* w) { return w->mapTo(page->widget(), QPoint()).y(); };
  EXPECT_GE(top(cards[2]), top(cards[0]) + cards[0]->height());
  auto* keys = dynamic_cast<components::DoubleColumnTable*>(cards[2]->Content());
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->Lines().size(), KeyboardShortcuts().size());

  QLabel* animation = nullptr;
  QLabel* version = nullptr;
  // The labels are told apart by what they carry: a movie marks the animation, and Markdown format
  // marks the version block.
  for (QLabel* label : descendants<QLabel>(cards[0])) {
    if (label->movie()) animation = label;
    if (label->textFormat() == Qt::MarkdownText) version = label;
  }
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->movie()->state(), QMovie::Running);
  EXPECT_EQ(animation->size(), QSize(55, 60));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), VersionMarkdown(ThisBuild()));
  EXPECT_FALSE(log.Contains("Error starting GIF"));

  const auto greeting = descendants<components::TextLabel>(cards[0]->Content());
  EXPECT_TRUE(greeting.first()->Text().endsWith(QStringLiteral("is over at mirolt.net.")));
}

// The newer version the update check found shows on the about page with the download link,
// whether it arrives before or after the page is built.
TEST(AboutView, MentionsANewerVersionWithItsDownloadLink) {
  AvailableUpdate before;
  before.Announce("0.9.0\n");
  // The newline that ends the server's text is gone from the stored version, so it cannot break
  // the notice's line.
  EXPECT_EQ(before.Version(), "0.9.0");
  AvailableUpdate after;
  // One round has the update announced before the card is built, the other while it is on screen;
  // both must end in the same state. The updates are declared outside the loop and so outlive the
  // cards that point to them.
  for (AvailableUpdate* update : {&before, &after}) {
    std::unique_ptr<components::Card> card(aboutCard(glass::EmptyGlassPaneConfig(), update));
    card->resize(460, 900);
    card->show();
    QApplication::processEvents();
    if (update == &after) {
      auto* link = descendants<components::LinkLabel>(card.get()).value(0);
      ASSERT_NE(link, nullptr);
      // The link is there from the start but hidden, and the announcement alone has to reveal it
      // without rebuilding the card.
      EXPECT_FALSE(link->isVisible());
      after.Announce("1.0.0");
      QApplication::processEvents();
    }
    auto* link = descendants<components::LinkLabel>(card.get()).value(0);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_TRUE(link->IsLink());
    EXPECT_EQ(link->Address(), "https://mirolt.net");
    QStringList texts;
    for (auto* label : descendants<components::TextLabel>(card.get())) texts << label->Text();
    EXPECT_TRUE(texts.contains(UpdateNoticeText(update->Version()))) << texts.join('|').toStdString();
  }
}

}  // namespace
}  // namespace mirolt::views
