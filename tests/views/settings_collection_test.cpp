// The settings page's Collection card and what happens to unsaved settings when the window closes.

#include "ui/views/settings_cards.h"

#include "core/dispatch.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"
#include "ui/views/settings_view.h"
#include "ui/views/unsaved_changes.h"
#include "views/all_artists_fixtures.h"
#include "views/confirm_answer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace mirolt::views {
namespace {

using namespace artiststest;

// Both keys have 36 characters in 8-4-4-4-12 groups, so each passes the card's checks. They differ
// so that a test can tell a newly stored key from the one the fixture put in place.
constexpr char kKey[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr char kOtherKey[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// Compares the whole text and returns the first match, or null when none fits. A button that
// changes its text, such as Show turning into Hide, has to be looked up again under the new one.
components::AeroButton* buttonIn(QWidget* root, const QString& text) {
  for (auto* b : root->findChildren<components::AeroButton*>()) {
    if (b->Text() == text) return b;
  }
  return nullptr;
}

// Pending events run first so that toasts still waiting to appear are counted. The texts of all
// toasts present in the window come back as one flat list, so an earlier toast that is still there
// is listed too.
QStringList toastsIn(QWidget* window) {
  QApplication::processEvents();
  QStringList texts;
  for (QWidget* toast : window->findChildren<QWidget*>(components::kToastObjectName)) {
    for (QObject* child : toast->findChildren<QObject*>()) {
      if (auto* label = dynamic_cast<components::TextLabel*>(child)) texts << label->Text();
    }
  }
  return texts;
}

// The Collection card of a page in a world with a saved key.
class CollectionCard : public ::testing::Test {
 protected:
  CollectionCard() : world(collection::CollectionStateUnloaded) {
    // The key has to be set before the card is built, which is when the entry takes its text. It
    // is set in memory only: the config file stays empty until something saves, and the Disconnect
    // test relies on that.
    world.config.Private.UserID = kKey;
    card = collectionCard(world.signature);
    world.glass.Place(card);
    entry = card->findChild<QLineEdit*>();
  }

  PageWorld world;
  components::Card* card = nullptr;
  QLineEdit* entry = nullptr;
};

TEST_F(CollectionCard, KeyIsShownMaskedUntilShowAndIsCheckedBeforeItIsSaved) {
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), QString::fromLatin1(kKey));
  EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
  Tap(buttonIn(card, QStringLiteral("Show")));
  EXPECT_EQ(entry->echoMode(), QLineEdit::Normal);
  // Stops the test here if the button did not change its text, instead of passing null to Tap.
  ASSERT_NE(buttonIn(card, QStringLiteral("Hide")), nullptr);
  Tap(buttonIn(card, QStringLiteral("Hide")));
  EXPECT_EQ(entry->echoMode(), QLineEdit::Password);

  // The rows build on each other. "0f8fad5b" has 8 characters and fails on length; the second has
  // 36 but holds a "g", which is no hex digit, so it fails on form. Both must leave kKey stored,
  // and only the last row replaces it.
  struct Case {
    const char* typed;
    const char* message;  // under the entry after Save
    const char* stored;
  } const cases[] = {
      {"0f8fad5b", "A collection key is 36 characters long", kKey},
      {"0f8fad5g-d9cb-469f-a165-70867728950e", "Invalid collection key", kKey},
      {kOtherKey, "Key saved", kOtherKey},
  };
  for (const Case& c : cases) {
    entry->setText(QString::fromLatin1(c.typed));
    Tap(buttonIn(card, QStringLiteral("Save")));
    EXPECT_TRUE(TextsIn(card).contains(QString::fromLatin1(c.message))) << c.typed;
    EXPECT_EQ(world.config.Private.UserID, c.stored) << c.typed;
  }
  // The new key must have reached the file, not just the config in memory.
  EXPECT_NE(world.ConfigFileText().find(kOtherKey), std::string::npos);
}

TEST_F(CollectionCard, OpenCollectionFileLoadsThePickedFileAndReopensInItsFolder) {
  api::AlbumList list;
  list.Albums = {MakeAlbum("1", "Ane Brun", "Spending Time", 2003, 1)};
  const QString folder = world.dir.filePath(QStringLiteral("exports"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + QStringLiteral("/mine.mrlt");
  {
    // The block ends the stream's life, which flushes and closes the file before the dialog opens
    // it.
    auto bytes = list.ExportAsBinary();
    ASSERT_TRUE(bytes.has_value());
    std::ofstream out(file.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }

  Tap(buttonIn(card, QStringLiteral("Open collection file…")));
  auto* dialog = world.glass.window->findChild<QFileDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameFilters(), (QStringList{"Collection export (*.mrlt)", "All files (*)"}));
  dialog->selectFile(file);
  // QFileDialog declares accept as protected, so it is invoked by name through the meta-object.
  QMetaObject::invokeMethod(dialog, "accept");
  // The collection need not be loaded when the dialog closes, so the test waits for the state to
  // leave Unloaded, where the fixture started it.
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return world.domain->GetCollectionState() == collection::CollectionStateLoaded; }, 10000));
  EXPECT_EQ(world.config.Workspace.FilePath, file.toStdString());
  QApplication::processEvents();

  Tap(buttonIn(card, QStringLiteral("Open collection file…")));
  // The first dialog may still be a hidden child of the window, so the visible one is picked
  // rather than the first found.
  QFileDialog* again = nullptr;
  for (auto* d : world.glass.window->findChildren<QFileDialog*>()) {
    if (d->isVisible()) again = d;
  }
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->directory().absolutePath(), QDir(folder).absolutePath());
  again->reject();
}

// Disconnect asks first: Cancel keeps the key, going ahead forgets it. With no saved key there
// is nothing to disconnect and the button is disabled until a key is saved.
TEST_F(CollectionCard, DisconnectAsksFirstAndIsDisabledWithoutAKey) {
  components::AeroButton* disconnect = buttonIn(card, QStringLiteral("Disconnect"));
  ASSERT_NE(disconnect, nullptr);
  EXPECT_TRUE(disconnect->isEnabled());

  // The answer has to be queued before the tap: its timer fires while the box is open and holding
  // up Tap, so the outcome can be checked as soon as Tap returns.
  auto declined = AnswerNextConfirm(false);
  Tap(disconnect);
  EXPECT_TRUE(declined->shown);
  EXPECT_EQ(world.config.Private.UserID, kKey);
  EXPECT_EQ(entry->text(), QString::fromLatin1(kKey));
  EXPECT_EQ(world.ConfigFileText(), std::string());
  EXPECT_TRUE(disconnect->isEnabled());

  auto confirmed = AnswerNextConfirm(true);
  Tap(disconnect);
  EXPECT_TRUE(confirmed->shown);
  EXPECT_TRUE(world.config.Private.UserID.empty());
  EXPECT_EQ(entry->text(), QString());
  // The file must have been rewritten with an empty key, so that the old one does not come back
  // from disk.
  EXPECT_EQ(world.ConfigFileText().find(kKey), std::string::npos);
  EXPECT_NE(world.ConfigFileText().find("UserID = \"\""), std::string::npos);
  EXPECT_FALSE(disconnect->isEnabled());

  // A disabled button opens no box. Running the events lets the queued answer fire and find
  // nothing; left pending, it could click a later box.
  auto unasked = AnswerNextConfirm(true);
  Tap(disconnect);
  QApplication::processEvents();
  EXPECT_FALSE(unasked->shown);

  Tap(buttonIn(card, QStringLiteral("Download again")));
  EXPECT_EQ(toastsIn(world.glass.window),
            (QStringList{"Disconnected: the collection key was removed",
                         "Can't refresh: no collection key is set. Enter yours under Settings, Collection."}));
  EXPECT_EQ(world.domain->GetRefreshNotice().phase, collection::RefreshNotice::Phase::Idle);

  entry->setText(QString::fromLatin1(kOtherKey));
  EXPECT_FALSE(disconnect->isEnabled());  // typed, not saved yet
  Tap(buttonIn(card, QStringLiteral("Save")));
  EXPECT_TRUE(disconnect->isEnabled());
}

// Builds its own world because the fixture always sets a key. This covers a card that starts
// without one, not one that lost it through Disconnect.
TEST(CollectionCardWithoutKey, DisconnectIsDisabledFromTheStart) {
  PageWorld world(collection::CollectionStateUnloaded);
  components::Card* card = collectionCard(world.signature);
  world.glass.Place(card);
  EXPECT_FALSE(buttonIn(card, QStringLiteral("Disconnect"))->isEnabled());
}

// Answers the next unsaved-changes box with `choice` as soon as it shows; counts the boxes.
std::shared_ptr<int> answerUnsaved(QMessageBox::StandardButton choice) {
  // The counter is shared with the timer's callback, so it stays valid whichever of the two
  // finishes last. Each call answers at most one box, so the count is 0 or 1.
  auto shown = std::make_shared<int>(0);
  QTimer::singleShot(0, [shown, choice] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->objectName() != QLatin1String(kUnsavedChangesObjectName)) return;
    ++*shown;
    box->button(choice)->click();
  });
  return shown;
}

// Closing the window with a changed but unsaved setting asks: Cancel stays, Discard closes
// without saving, Save writes the file and closes. Without changes nothing is asked.
TEST(UnsavedSettings, ClosingTheWindowAsksToSaveDiscardOrStay) {
  PageWorld world(collection::CollectionStateUnloaded);
  // Declared after the world, so the page is destroyed before the window and config it works with.
  std::unique_ptr<QScrollArea> page(SettingsView(world.signature));
  world.glass.Place(page.get());
  new UnsavedChangesGuard(world.glass.window);
  auto* check = page->widget()->findChild<QCheckBox*>();
  ASSERT_NE(check, nullptr);

  auto unasked = answerUnsaved(QMessageBox::Cancel);
  EXPECT_TRUE(world.glass.window->close());
  EXPECT_EQ(*unasked, 0);
  // Uses up the answer that found no box. Otherwise it would click Cancel in the first case's box,
  // and that case's own count would stay 0.
  QApplication::processEvents();

  struct Case {
    QMessageBox::StandardButton answer;
    bool closes;
    bool saved;
  } const cases[] = {
      {QMessageBox::Cancel, false, false},
      {QMessageBox::Discard, true, false},
      {QMessageBox::Save, true, true},
  };
  for (const Case& c : cases) {
    // The close before this may have hidden the window, so it is shown again for each case.
    world.glass.window->show();
    check->setChecked(!world.config.Workspace.CheckAppUpdates);
    const bool before = world.config.Workspace.CheckAppUpdates;
    auto asked = answerUnsaved(c.answer);
    EXPECT_EQ(world.glass.window->close(), c.closes) << c.answer;
    EXPECT_EQ(*asked, 1) << c.answer;
    EXPECT_EQ(world.glass.window->isVisible(), !c.closes) << c.answer;
    EXPECT_EQ(world.config.Workspace.CheckAppUpdates, c.saved ? !before : before) << c.answer;
    EXPECT_EQ(world.ConfigFileText().find("CheckAppUpdates = true") != std::string::npos, c.saved) << c.answer;
    // Puts the box back to the stored value, so that the next round's setChecked is a real change
    // again.
    if (!c.saved) check->setChecked(before);
  }
}

}  // namespace
}  // namespace mirolt::views
