/*
 * Drives the settings page and its single cards the way a user would, with clicks, typed text,
 * slider moves and the Tab key, and checks what comes of it. A test prepares the configuration
 * first and then builds a card, because the form takes its starting values from there. It then
 * looks at the places a change can reach: the configuration in memory, the file in a scratch
 * folder, the message or toast shown, and the looks recorded by the fixture's callback. Saving is
 * explicit, so many checks are about what must not have changed yet. Confirmation boxes are
 * answered by a helper that has to be armed before the click that opens the box.
 */
#include "ui/views/settings_view.h"

#include "config/configuration.h"
#include "core/dispatch.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/focus_ring.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"
#include "ui/theme/theme.h"
#include "ui/views/float_slider.h"
#include "ui/views/artist_tile.h"
#include "ui/views/background_name.h"
#include "ui/views/settings_cards.h"

#include "components/advance_animations.h"
#include "support/log_capture.h"
#include "views/confirm_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::views {
namespace {

// The descendants of `root` of type T, in the order findChildren gives. Several canvas and
// component classes carry no meta-object, so findChildren<T*> cannot tell them apart.
template <typename T>
QList<T*> descendants(const QObject* root) {
  QList<T*> found;
  // The search goes through all levels below root but leaves out root itself. Matching by
  // dynamic_cast also accepts classes derived from T.
  for (QObject* child : root->findChildren<QObject*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.append(typed);
  }
  return found;
}

// A configuration read from a missing file in a scratch folder, so saves land there, and a
// window for the toasts.
class SettingsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // Nothing exists at this path yet, so the values are the defaults. Later tests count on them,
    // for example a glass blur of 20, a corner radius of 16 and the theme "auto".
    m_config = config::Load(path().toStdString()).Config;
    m_window.resize(1000, 700);
    m_signature.GlasPaneConfig = glass::EmptyGlassPaneConfig();
    // The cards get pointers to the fixture's own configuration and window, so a test can read
    // m_config directly to see what a Save changed.
    m_signature.Config = &m_config;
    m_signature.AppWindow = &m_window;
    // Looks are appended in the order they are applied, so back() is the one the window shows now.
    // It fails on an empty vector, so a test must cause a change before asking for it.
    m_signature.ApplyLook = [this](const config::AppearanceSettings& look) { m_applied.push_back(look); };
    m_signature.Restart = [this] { ++m_restarts; };
  }

  QString path() const { return m_dir.filePath(m_fileName); }

  // Loads the configuration again from `name` in the scratch folder ("missing/config.toml" is
  // a file whose folder does not exist).
  void reloadFrom(const QString& name) {
    // The name has to change before the load, since path() is built from it.
    m_fileName = name;
    // Assigning into the same object keeps the pointer in m_signature.Config valid. A card built
    // before this call would still show the old values, so tests reload first.
    m_config = config::Load(path().toStdString()).Config;
  }

  // A missing file and an empty one both give an empty string. Tests compare with QString() to
  // prove that no Save has written anything so far.
  QString savedFile() const {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }

  // Shows a card in the window at a usable size.
  template <typename CardT>
  CardT* place(CardT* card) {
    // The window takes ownership, so tests never delete a placed card. Each card lands at the same
    // corner and may cover an earlier one, which does not matter to tap() because it sends its
    // events straight to the widget.
    card->setParent(&m_window);
    card->setGeometry(0, 0, 460, card->minimumSizeHint().height());
    m_window.show();
    QApplication::processEvents();
    return card;
  }

  // Events are processed first so that toasts posted to the event loop exist by the time they are
  // looked up. Toasts from earlier steps of a test are listed as long as they are still in the
  // window, so expected lists name them all in order.
  QStringList toasts() {
    QApplication::processEvents();
    QStringList texts;
    for (QWidget* toast : m_window.findChildren<QWidget*>(components::kToastObjectName)) {
      // The first text label inside a toast is taken as its message.
      texts << descendants<components::TextLabel>(toast).value(0)->Text();
    }
    return texts;
  }

  // Removes the scratch folder and all that was saved in it when the fixture is destroyed.
  QTemporaryDir m_dir;
  QString m_fileName = QStringLiteral("config.toml");
  config::Configuration m_config;
  // Declared after m_config so that it is destroyed before it: the cards the window still owns go
  // away while the configuration they point to exists.
  QWidget m_window;
  WindowSignature m_signature;
  std::vector<config::AppearanceSettings> m_applied;  // each look the page showed at once
  int m_restarts = 0;
};

// Sends a press and a release to the middle of the widget without going through the window system,
// so it works on covered widgets too. The widget must not be null, which means a wrong caption
// passed to button() crashes here instead of failing a check.
void tap(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(centre);
  QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, {});
  // The buttons argument is the state after the event, so it names the left button for the press
  // and none for the release.
  QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// Finds a button by its exact caption, or gives null when the card has none.
components::AeroButton* button(QWidget* card, const QString& text) {
  for (auto* b : descendants<components::AeroButton>(card)) {
    if (b->Text() == text) return b;
  }
  return nullptr;
}

// Each slider carries its row's caption as its object name, so the caption is the lookup key. A
// misspelt one gives null.
FloatSlider* slider(QWidget* card, const char* row) {
  return card->findChild<FloatSlider*>(QString::fromLatin1(row));
}

// Picks the status line out by its text size, so giving another text on the card the same size
// could make this return the wrong object.
canvas::TextObject* networkingMessage(QWidget* card) {
  for (auto* text : descendants<canvas::TextObject>(card)) {
    if (text->TextSize() == 13) return text;  // the only 13-unit text on the card
  }
  return nullptr;
}

// The number shown beside a slider is the first text object under the slider's parent. It is the
// rounded text a user reads, while Value() gives the exact number.
QString valueLabel(FloatSlider* s) { return descendants<canvas::TextObject>(s->parentWidget()).value(0)->Text(); }

TEST_F(SettingsPage, PageHoldsTheCollectionThenFourCardsInTwoRowsUnderTheInformation) {
  // The page has no parent here, so the unique_ptr is its only owner.
  std::unique_ptr<QScrollArea> page(SettingsView(m_signature));
  page->resize(1000, 700);
  page->show();
  QApplication::processEvents();

  QStringList titles;
  QList<components::Card*> cards = descendants<components::Card>(page->widget());
  for (components::Card* card : cards) titles << card->Title();
  EXPECT_EQ(titles, (QStringList{"Settings", "Collection", "Networking", "Updates", "Appearance", "Background"}));
  // The two cards of a row share the width evenly, 16 units apart.
  const int column = (page->widget()->width() - 16) / 2;
  // Indexes 2 and 4 are the left cards of the two rows. With a content width of 984, a column is
  // (984 - 16) / 2 = 484, the right card starts at 500 and it ends at 984. QRect::right() is the
  // last column inside the rectangle, hence the added 1.
  for (int left : {2, 4}) {
    EXPECT_EQ(cards[left]->width(), column) << titles[left].toStdString();
    EXPECT_EQ(cards[left + 1]->x(), column + 16) << titles[left + 1].toStdString();
    EXPECT_EQ(cards[left + 1]->geometry().right() + 1, page->widget()->width()) << titles[left + 1].toStdString();
  }
  // A card's own y() is relative to its direct parent, so positions are mapped to the page's
  // content before cards are compared.
  const auto top = [&](QWidget* w) { return w->mapTo(page->widget(), QPoint()).y(); };
  EXPECT_EQ(cards[1]->width(), page->widget()->width());
  EXPECT_EQ(top(cards[2]), top(cards[3]));
  EXPECT_EQ(top(cards[4]), top(cards[5]));
  // Each of these cards starts a new row, and the card one index before it belongs to the row
  // above. The gap between them must be at least 8 units.
  for (int below : {1, 2, 4}) {
    EXPECT_GE(top(cards[below]), top(cards[below - 1]) + cards[below - 1]->height() + 8) << below;
  }
}

TEST_F(SettingsPage, NetworkingSaveStoresNormalisedUrlsAndRefusesOthers) {
  // Set before the card is built, because the entry is filled from the configuration at that
  // point.
  m_config.Workspace.Api = "https://api.example.org/v1";
  auto* card = place(apiCard(m_signature));
  auto* entry = card->findChild<QLineEdit*>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), QStringLiteral("https://api.example.org/v1"));
  EXPECT_TRUE(descendants<components::TextLabel>(card).value(0)->Text() == QStringLiteral("API address"));
  canvas::TextObject* message = networkingMessage(card);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Text(), QString());
  EXPECT_EQ(message->TextSize(), 13);

  struct Case {
    const char* typed;
    const char* stored;  // null: refused
  } const cases[] = {
      {"https://proxy.example.org:8443/mirolt/v1", "https://proxy.example.org:8443/mirolt/v1"},
      {"HTTPS://Proxy.Example.ORG/v1/", "https://proxy.example.org/v1"},
      {"http://localhost/my api", "http://localhost/my%20api"},
      {"http://127.0.0.1:8080/v1", "http://127.0.0.1:8080/v1"},
      {"", nullptr},
      {"proxy", nullptr},
      {"proxy.example.org:8080", nullptr},
      {"https://", nullptr},
      {"/v1", nullptr},
      {"https://exa mple.org", nullptr},
      {"https://example.org:port/v1", nullptr},
      {"mailto:someone@example.org", nullptr},
  };
  // The rows build on each other: an accepted address becomes the stored one that the next row
  // starts from. An accepted row must therefore differ from the one before it, or the message
  // would be "No changes to save". Plain http appears only with addresses of this computer, since
  // another host would open a confirmation box.
  for (const Case& c : cases) {
    const std::string before = m_config.Workspace.Api;
    const QString fileBefore = savedFile();
    // The second row shows the normalising: scheme and host become lower case and the closing
    // slash is dropped. A space in the path is stored as %20, while a space in the host gets the
    // address refused.
    entry->setText(QString::fromUtf8(c.typed));
    tap(button(card, QStringLiteral("Save")));
    if (c.stored) {
      EXPECT_EQ(m_config.Workspace.Api, c.stored) << c.typed;
      EXPECT_TRUE(savedFile().contains(QStringLiteral("Api = \"%1\"").arg(QString::fromUtf8(c.stored)))) << c.typed;
      EXPECT_EQ(message->Text(), QStringLiteral("Changes saved")) << c.typed;
      EXPECT_EQ(message->Color(), theme::ThemeColor(message, theme::ColorNameSuccess)) << c.typed;
    } else {
      // A refusal leaves both copies alone, so memory and file still hold the last accepted
      // address.
      EXPECT_EQ(m_config.Workspace.Api, before) << c.typed;
      EXPECT_EQ(savedFile(), fileBefore) << c.typed;
      EXPECT_EQ(message->Text(), QStringLiteral("Invalid URL")) << c.typed;
      EXPECT_EQ(message->Color(), theme::ThemeColor(message, theme::ColorNameError)) << c.typed;
    }
  }
}

// A Save that would write what is saved already says so and writes nothing; a confirmation
// fades after a while, a problem stays.
TEST_F(SettingsPage, SavingWhatIsSavedSaysSoAndConfirmationsFade) {
  m_config.Workspace.Api = "https://api.example.org/v1";
  auto* api = place(apiCard(m_signature));
  canvas::TextObject* message = networkingMessage(api);
  tap(button(api, QStringLiteral("Save")));
  // The file does not exist at this point and still nothing is written, so "no changes" is judged
  // against the configuration in memory, not against the file.
  EXPECT_EQ(message->Text(), QStringLiteral("No changes to save"));
  EXPECT_EQ(savedFile(), QString());

  api->findChild<QLineEdit*>()->setText(QStringLiteral("https://other.example.org/v1"));
  tap(button(api, QStringLiteral("Save")));
  EXPECT_EQ(message->Text(), QStringLiteral("Changes saved"));
  // The first step is short enough that the confirmation must still be readable, the second long
  // enough that it must be gone. The error below gets the long step at once and has to survive it.
  test::AdvanceAnimations(*message, 1000);
  EXPECT_EQ(message->Text(), QStringLiteral("Changes saved"));
  test::AdvanceAnimations(*message, 60'000);
  EXPECT_EQ(message->Text(), QString());

  api->findChild<QLineEdit*>()->setText(QStringLiteral("proxy"));
  tap(button(api, QStringLiteral("Save")));
  test::AdvanceAnimations(*message, 60'000);
  EXPECT_EQ(message->Text(), QStringLiteral("Invalid URL"));

  const QString before = savedFile();
  auto* updates = place(updateCard(m_signature));
  tap(button(updates, QStringLiteral("Save")));
  auto* visual = place(visualCard(m_signature));
  tap(button(visual, QStringLiteral("Save")));
  m_config.Appearance.BackgroundImage = "forrest";
  auto* background = place(backgroundImageCard(m_signature));
  tap(button(background, QStringLiteral("Save")));
  // Three toasts for the last three cards. The address card reported its result in its own message
  // line, so it adds none.
  EXPECT_EQ(toasts(), (QStringList{"No changes to save", "No changes to save",
                                   "No changes to save: Forest is the saved background"}));
  EXPECT_EQ(savedFile(), before);
}

// The introduction names the file the settings go to, and no form caption breaks inside its name.
TEST_F(SettingsPage, IntroductionNamesTheFileAndCaptionsStayOnOneLine) {
  // A file name other than the fixture's usual one shows that the introduction takes the path from
  // the loaded configuration.
  reloadFrom(QStringLiteral("elsewhere.toml"));
  std::unique_ptr<QScrollArea> page(SettingsView(m_signature));
  page->resize(1000, 700);
  page->show();
  QApplication::processEvents();
  const QList<components::Card*> cards = descendants<components::Card>(page->widget());
  const QString introduction = descendants<components::TextLabel>(cards.front()).value(0)->Text();
  EXPECT_TRUE(introduction.contains(QStringLiteral("Settings are written to %1.").arg(QFileInfo(path()).absoluteFilePath())))
      << introduction.toStdString();

  int captions = 0;
  // The first card holds the introduction, not a form, so it is left out.
  for (components::Card* card : cards.mid(1)) {
    for (components::TextLabel* label : descendants<components::TextLabel>(card)) {
      // Captions are recognised by being bold; labels with no text are passed over because they
      // have nothing to measure.
      if (!label->Bold() || label->Text().isEmpty()) continue;
      ++captions;
      // Measures the caption as if set on a single line. If that line is 20 units high, the label
      // may be up to 30, which leaves room for padding but not for a second line at about 40.
      const QSize oneLine = components::TextLabel::PlainMinSize(label->Text(), label, {.bold = true});
      EXPECT_GE(label->width(), oneLine.width()) << label->Text().toStdString();
      EXPECT_LE(label->height(), oneLine.height() * 3 / 2) << label->Text().toStdString();
    }
  }
  EXPECT_GE(captions, 11);  // the key, the address, the theme and the eight sliders
}

TEST_F(SettingsPage, UpdateCheckBoxIsSavedBySaveLikeEveryOtherSetting) {
  m_config.Workspace.CheckAppUpdates = true;
  auto* card = place(updateCard(m_signature));
  auto* check = card->findChild<QCheckBox*>();
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isChecked());

  // A toggle alone writes nothing and changes nothing in use.
  check->click();
  EXPECT_TRUE(m_config.Workspace.CheckAppUpdates);
  EXPECT_EQ(savedFile(), QString());
  tap(button(card, QStringLiteral("Save")));
  EXPECT_FALSE(m_config.Workspace.CheckAppUpdates);
  EXPECT_TRUE(savedFile().contains(QStringLiteral("CheckAppUpdates = false")));
  // The box now differs from the saved value again, so the second Save has something to write and
  // gives a second toast.
  check->click();
  tap(button(card, QStringLiteral("Save")));
  EXPECT_TRUE(savedFile().contains(QStringLiteral("CheckAppUpdates = true")));
  EXPECT_EQ(toasts(), (QStringList{"Update preferences saved", "Update preferences saved"}));
}

TEST_F(SettingsPage, AppearanceFormSavesWhatItShowsAndResetShowsTheDefaults) {
  // 0.55 has two decimals on purpose: the label rounds it to 0.6, but the slider must keep the
  // exact value and a later Save must write 0.55, not the rounded number.
  m_config.Appearance.BackgroundImageAlpha = 0.55;
  m_config.Appearance.BackgroundImage = "retro";
  auto* card = place(visualCard(m_signature));

  FloatSlider* alpha = slider(card, "Background transparency");
  FloatSlider* blur = slider(card, "Glass blur");
  ASSERT_TRUE(alpha && blur);
  EXPECT_EQ(alpha->Value(), 0.55);
  EXPECT_EQ(valueLabel(alpha), QStringLiteral("0.6"));
  EXPECT_EQ(valueLabel(slider(card, "Corner radius")), QStringLiteral("16"));
  EXPECT_EQ(valueLabel(slider(card, "Scale")), QStringLiteral("1.0"));
  const std::pair<const char*, std::pair<double, double>> ranges[] = {
      {"Background transparency", {0.1, 1}},     {"Glass blur", {1, 100}},     {"Glass tint", {0.1, 1}},
      {"Corner radius", {1, 100}}, {"Button tint", {0.1, 1}}, {"Hovered button tint", {0.1, 1}},
      {"Pressed button tint", {0.1, 1}}, {"Scale", {0.5, 2}},
  };
  for (const auto& [row, range] : ranges) {
    FloatSlider* s = slider(card, row);
    ASSERT_NE(s, nullptr) << row;
    EXPECT_DOUBLE_EQ(s->Minimum(), range.first) << row;
    EXPECT_DOUBLE_EQ(s->Maximum(), range.second) << row;
  }

  auto* select = card->findChild<QComboBox*>();
  select->setCurrentText(QStringLiteral("dark"));
  // setValue takes a position on the slider's own scale, so the wanted value of 37 is converted by
  // PositionFor first.
  blur->setValue(blur->PositionFor(37));  // as a drag would
  EXPECT_EQ(valueLabel(blur), QStringLiteral("37"));
  // Each change shows on the window at once, before it is saved.
  ASSERT_FALSE(m_applied.empty());
  EXPECT_EQ(m_applied.back().ThemeVariant, "dark");
  EXPECT_EQ(m_applied.back().AeroBlur, 37u);
  // The look handed to ApplyLook already has the new blur while the configuration keeps 20 until
  // Save.
  EXPECT_EQ(m_config.Appearance.AeroBlur, 20u);
  slider(card, "Glass tint")->setValue(slider(card, "Glass tint")->PositionFor(0.3));
  tap(button(card, QStringLiteral("Save")));
  QString saved = savedFile();
  EXPECT_TRUE(saved.contains(QStringLiteral("ThemeVariant = \"dark\""))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("AeroBlur = 37\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("AeroAlpha = 0.3\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("BackgroundImageAlpha = 0.55\n")));

  // A tuned look is reset only once the user confirms.
  auto declined = AnswerNextConfirm(false);
  // Declining must leave the file and the form as they were, including the tuned blur of 37.
  tap(button(card, QStringLiteral("Reset")));
  EXPECT_TRUE(declined->shown);
  EXPECT_EQ(savedFile(), saved);
  EXPECT_EQ(valueLabel(blur), QStringLiteral("37"));

  auto confirmed = AnswerNextConfirm(true);
  tap(button(card, QStringLiteral("Reset")));
  EXPECT_TRUE(confirmed->shown);
  // Reset writes the file itself, with no click on Save. The background image stays "retro"
  // because it belongs to another card, while its transparency is on this form and goes back to
  // 0.5.
  saved = savedFile();
  EXPECT_TRUE(saved.contains(QStringLiteral("ThemeVariant = \"auto\"")));
  EXPECT_TRUE(saved.contains(QStringLiteral("AeroBlur = 20\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("BackgroundImageAlpha = 0.5\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("BackgroundImage = \"retro\"")));
  // The form shows what the file holds.
  EXPECT_EQ(valueLabel(blur), QStringLiteral("20"));
  EXPECT_EQ(blur->Value(), 20);
  EXPECT_EQ(valueLabel(alpha), QStringLiteral("0.5"));
  EXPECT_EQ(select->currentText(), QStringLiteral("auto"));

  // Save after Reset has nothing to save, and with nothing tuned Reset asks nothing.
  tap(button(card, QStringLiteral("Save")));
  EXPECT_EQ(savedFile(), saved);
  auto unasked = AnswerNextConfirm(false);
  tap(button(card, QStringLiteral("Reset")));
  // The prepared answer was never used. Reset still runs and reports itself, which accounts for
  // the fourth toast below, but the file stays the same.
  EXPECT_FALSE(unasked->shown);
  EXPECT_EQ(savedFile(), saved);
  // The scale stayed as it was, so every change is on show already.
  EXPECT_EQ(toasts(), (QStringList{"Settings saved and applied", "Settings reset and applied",
                                   "No changes to save", "Settings reset and applied"}));
  EXPECT_FALSE(button(card, QStringLiteral("Restart now"))->isVisibleTo(card));

  // Only a new scale waits for a restart, and offers one.
  FloatSlider* scale = slider(card, "Scale");
  scale->setValue(scale->PositionFor(1.5));
  tap(button(card, QStringLiteral("Save")));
  // Only the newest toast matters here, since the four from before may still be listed.
  EXPECT_EQ(toasts().last(), QStringLiteral("Settings saved, restart to see changes"));
  EXPECT_TRUE(button(card, QStringLiteral("Restart now"))->isVisibleTo(card));
  // The restart goes through the signature's callback, which in this fixture only counts the
  // calls.
  tap(button(card, QStringLiteral("Restart now")));
  EXPECT_EQ(m_restarts, 1);
}

TEST_F(SettingsPage, PlainHttpAwayFromThisComputerIsSavedOnlyWhenConfirmed) {
  m_config.Workspace.Api = "https://api.example.org/v1";
  auto* card = place(apiCard(m_signature));
  auto* entry = card->findChild<QLineEdit*>();
  canvas::TextObject* message = networkingMessage(card);

  entry->setText(QStringLiteral("http://api.example.org/v1"));
  // Has to be armed before the tap, because the confirmation is asked while the click is being
  // handled.
  auto declined = AnswerNextConfirm(false);
  tap(button(card, QStringLiteral("Save")));
  EXPECT_TRUE(declined->shown);
  EXPECT_TRUE(declined->asked.startsWith(QStringLiteral("api.example.org is reached over plain http")));
  EXPECT_EQ(m_config.Workspace.Api, "https://api.example.org/v1");
  EXPECT_EQ(savedFile(), QString());
  EXPECT_EQ(message->Text(), QStringLiteral("Not saved: use an https address"));
  // The declined address stays in the entry so that the user can correct it instead of typing it
  // again.
  EXPECT_EQ(entry->text(), QStringLiteral("http://api.example.org/v1"));

  auto confirmed = AnswerNextConfirm(true);
  tap(button(card, QStringLiteral("Save")));
  EXPECT_TRUE(confirmed->shown);
  EXPECT_EQ(m_config.Workspace.Api, "http://api.example.org/v1");
  EXPECT_TRUE(savedFile().contains(QStringLiteral("Api = \"http://api.example.org/v1\"")));
  EXPECT_EQ(message->Text(), QStringLiteral("Changes saved"));

  // Covers IPv4, IPv6 and a host name in mixed case. None of them may ask, and each differs from
  // the address saved before it, so each reports a change.
  for (const char* loopback : {"http://127.0.0.1:8080/v1", "http://[::1]/v1", "http://LocalHost/v1"}) {
    auto unasked = AnswerNextConfirm(false);
    entry->setText(QString::fromLatin1(loopback));
    tap(button(card, QStringLiteral("Save")));
    EXPECT_FALSE(unasked->shown) << loopback;
    EXPECT_EQ(message->Text(), QStringLiteral("Changes saved")) << loopback;
  }
  QApplication::processEvents();  // lets the last answer find no box
}

TEST_F(SettingsPage, FailedSaveSaysWhereAndWhyKeepsTheValuesAndLogs) {
  reloadFrom(QStringLiteral("missing/config.toml"));
  const QString failure = QStringLiteral("Settings not saved to %1: ").arg(path());
  // Must exist before the first Save so that it collects the log lines of all three failures.
  mirolt::test::LogCapture log;

  auto* api = place(apiCard(m_signature));
  auto* entry = api->findChild<QLineEdit*>();
  entry->setText(QStringLiteral("https://other.example.org/v2"));
  tap(button(api, QStringLiteral("Save")));
  canvas::TextObject* message = networkingMessage(api);
  EXPECT_TRUE(message->Text().startsWith(QStringLiteral("Not saved: "))) << message->Text().toStdString();
  // "Not saved: " is 11 characters long, so anything longer means a reason was added.
  EXPECT_GT(message->Text().size(), 11) << "the reason follows";
  EXPECT_EQ(message->Color(), theme::ThemeColor(message, theme::ColorNameError));
  EXPECT_EQ(entry->text(), QStringLiteral("https://other.example.org/v2"));

  auto* updates = place(updateCard(m_signature));
  auto* check = updates->findChild<QCheckBox*>();
  check->click();
  tap(button(updates, QStringLiteral("Save")));
  // The box starts unchecked, so the click turned it on, and the failed Save must not turn it
  // back.
  EXPECT_TRUE(check->isChecked());

  auto* visual = place(visualCard(m_signature));
  FloatSlider* blur = slider(visual, "Glass blur");
  blur->setValue(blur->PositionFor(61));
  tap(button(visual, QStringLiteral("Save")));
  EXPECT_EQ(valueLabel(blur), QStringLiteral("61"));
  // The new blur is kept in use although it could not be written to the file.
  EXPECT_EQ(m_config.Appearance.AeroBlur, 61u);

  // One toast for each failed Save. Unlike a successful one, a failed Save on the address card
  // gives a toast as well as its own message.
  const QStringList shown = toasts();
  ASSERT_EQ(shown.size(), 3);
  for (const QString& toast : shown) {
    EXPECT_TRUE(toast.startsWith(failure)) << toast.toStdString();
    EXPECT_GT(toast.size(), failure.size()) << "the reason follows the path";
  }
  EXPECT_FALSE(QFileInfo::exists(path()));
  int logged = 0;
  // starts_with gives a bool, which adds 1 for each matching line and 0 for the rest.
  for (const std::string& line : log.Lines()) logged += line.starts_with("SettingsView: settings not saved: ");
  EXPECT_EQ(logged, 3);
}

TEST_F(SettingsPage, UnreadableFileIsNamedOnThePageAndKeptOnTheFirstSave) {
  {
    // The inner block closes the file, and so flushes it, before it is loaded again.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Private]\nUserID = \"123e4567-e89b-12d3-a456-426614174000\n");  // the closing quote is missing
  }
  // The name is the same as before, but SetUp read it while the file did not exist, so it has to
  // be read again now.
  reloadFrom(QStringLiteral("config.toml"));
  std::unique_ptr<QScrollArea> page(SettingsView(m_signature));
  components::Card* info = descendants<components::Card>(page->widget()).value(0);
  QStringList texts;
  for (auto* label : descendants<components::TextLabel>(info)) texts << label->Text();
  EXPECT_TRUE(texts.last().startsWith(QStringLiteral("The settings file %1 could not be read (line 2").arg(path())))
      << texts.last().toStdString();

  auto* updates = place(updateCard(m_signature));
  updates->findChild<QCheckBox*>()->click();
  tap(button(updates, QStringLiteral("Save")));
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("Update preferences saved. The unreadable settings file was kept as "
                                                 "%1.bak.")
                                      .arg(path())});
  // The first Save replaces the file, so the unreadable contents must survive under the .bak name.
  EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral(".bak")));
}

TEST_F(SettingsPage, UnknownThemeVariantShowsTheSelectEmpty) {
  m_config.Appearance.ThemeVariant = "sepia";
  auto* card = place(visualCard(m_signature));
  auto* select = card->findChild<QComboBox*>();
  // A value the list does not offer selects nothing, so the placeholder is shown instead of a
  // theme the user never chose.
  EXPECT_EQ(select->currentIndex(), -1);
  EXPECT_EQ(select->placeholderText(), QStringLiteral("(Select one)"));
}

// Which backgrounds the card marks as chosen, by name.
QStringList markedBackgrounds(components::Card* card, const QList<components::ClickableLabel*>& labels) {
  QStringList marked;
  for (auto* label : labels) {
    // Each cell stacks the photograph's tile and the frame that marks it.
    QWidget* tile = label;
    while (tile && !qobject_cast<ArtistTile*>(tile)) tile = tile->parentWidget();
    if (!tile) continue;
    for (auto* frame : descendants<canvas::RectangleObject>(tile->parentWidget())) {
      // A frame marks its tile only if it has a stroke and is not hidden. isVisibleTo(card) asks
      // about visibility within the card, so the answer does not depend on the window being shown.
      if (frame->StrokeWidth() > 0 && frame->isVisibleTo(card)) marked << label->Text();
    }
  }
  return marked;
}

TEST_F(SettingsPage, BackgroundCardMarksTheChosenPhotographAndSaveKeepsOnlyTheBackground) {
  m_config.Appearance.BackgroundImage = "forrest";
  auto* visual = place(visualCard(m_signature));
  components::Card* card = backgroundImageCard(m_signature);
  // The card is there at once with one empty cell per photograph.
  int emptyCells = 0;
  for (auto* r : descendants<canvas::RectangleObject>(card->Content())) {
    // The comparison counts as 1 or 0, so this totals the rectangles that ask for a 128 by 128
    // cell.
    emptyCells += r->minimumSizeHint() == QSize(128, 128);
  }
  EXPECT_EQ(emptyCells, 11);
  // place() puts each card at the top corner, so this one is moved below the appearance card.
  place(card)->move(0, visual->height());

  // The named tiles appear later than the card, so the test waits while the event loop runs. It
  // stops here on a timeout because labels[8] below needs the full list.
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return descendants<components::ClickableLabel>(card).size() == 11; }, 20000));
  const QList<components::ClickableLabel*> labels = descendants<components::ClickableLabel>(card);
  QStringList names;
  for (auto* label : labels) names << label->Text();
  EXPECT_EQ(names, (QStringList{"Arcade", "Art", "Cassette", "CDs", "Forest", "Grass", "Mountain", "New York",
                                "Retro", "Vice City", "Waves"}));
  EXPECT_EQ(markedBackgrounds(card, labels), QStringList{"Forest"});
  QApplication::processEvents();

  // A tap chooses and marks; Save keeps the background, not the slider moved beside it.
  FloatSlider* blur = slider(visual, "Glass blur");
  blur->setValue(blur->PositionFor(55));
  // Index 8, counted from zero, is "Retro" in the list checked above.
  tap(labels[8]);
  EXPECT_EQ(markedBackgrounds(card, labels), QStringList{"Retro"});
  EXPECT_EQ(m_applied.back().BackgroundImage, "retro");
  EXPECT_EQ(m_config.Appearance.BackgroundImage, "forrest");
  EXPECT_EQ(savedFile(), QString());
  tap(button(card, QStringLiteral("Save")));
  EXPECT_EQ(m_config.Appearance.BackgroundImage, "retro");
  const QString saved = savedFile();
  EXPECT_TRUE(saved.contains(QStringLiteral("BackgroundImage = \"retro\"")));
  // The blur moved to 55 on the other card was only previewed. The background's Save must write
  // the stored 20 and leave that change for the appearance card to save.
  EXPECT_TRUE(saved.contains(QStringLiteral("AeroBlur = 20\n")));
  EXPECT_EQ(toasts(), QStringList{"Background saved and applied"});
}

TEST(BackgroundNames, ReadAsWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"forrest", "Forest"}, {"new-york", "New York"}, {"vice-city", "Vice City"},
      {"cds", "CDs"},        {"art", "Art"},           {"a--b", "A B"},
  };
  // Hyphens separate words, and two in a row do not produce an empty word: "a--b" becomes "A B".
  // "forrest" and "cds" show names that simple capitalising would not give.
  for (const auto& [file, words] : cases) EXPECT_EQ(BackgroundDisplayName(file), QString::fromLatin1(words)) << file;
}

// A slider reached from the keyboard shows the focus ring the other controls show.
TEST_F(SettingsPage, SlidersShowTheFocusRingWhenReachedByKeyboard) {
  auto* visual = place(visualCard(m_signature));
  m_window.activateWindow();
  // A widget has keyboard focus only inside the active window, so without this the hasFocus()
  // check could fail.
  QApplication::setActiveWindow(&m_window);
  FloatSlider* alpha = slider(visual, "Background transparency");
  FloatSlider* blur = slider(visual, "Glass blur");
  // The reason is part of the test, since the ring is meant for focus that arrives from the
  // keyboard.
  alpha->setFocus(Qt::TabFocusReason);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(alpha, &tab);
  ASSERT_TRUE(blur->hasFocus());
  EXPECT_TRUE(blur->FocusRingShown());
  EXPECT_FALSE(alpha->FocusRingShown());
}

// What Tab reaches from the Networking entry, in order: the card's title and what the control
// is; "outside" for a control that is not on the page.
QStringList tabTour(QScrollArea* page, int steps) {
  QStringList tour;
  for (auto* entry : page->widget()->findChildren<QLineEdit*>()) {
    // The tour starts at the entry that hides its text like a password.
    if (entry->echoMode() == QLineEdit::Password) entry->setFocus(Qt::TabFocusReason);  // the key comes first
  }
  // The focused control is recorded before Tab is sent, so the starting entry is the first item
  // and the tour has at most the given number of items.
  for (int i = 0; i < steps; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) break;
    QString cardTitle = QStringLiteral("outside");
    // Climbs from the focused control to the nearest card around it; a control in no card keeps
    // "outside".
    for (QWidget* up = focused; up; up = up->parentWidget()) {
      if (auto* card = dynamic_cast<components::Card*>(up)) {
        cardTitle = card->Title();
        break;
      }
    }
    // An object name wins over the class name, which is how sliders appear under their captions.
    // Buttons and tiles are then replaced by what they say, so that they can be told apart.
    QString kind = focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                   : focused->objectName();
    if (auto* b = dynamic_cast<components::AeroButton*>(focused)) kind = "button " + b->Text();
    if (auto* l = dynamic_cast<components::ClickableLabel*>(focused)) kind = "tile " + l->Text();
    tour << cardTitle + ": " + kind;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &tab);
  }
  return tour;
}

// Tab walks the page as it reads: the cards top to bottom and left to right, and each card's
// controls top to bottom, also when the page sits in a window among other controls and the
// background tiles arrive after it was placed.
TEST_F(SettingsPage, TabWalksTheCardsInReadingOrder) {
  m_config.Private.UserID = "0f8fad5b-d9cb-469f-a165-70867728950e";  // so there is something to disconnect
  // One entry is created on each side of the page to show that its tab order does not mix with
  // that of the window around it.
  auto* before = new QLineEdit(&m_window);
  before->setObjectName("before");
  std::unique_ptr<QScrollArea> page(SettingsView(m_signature));
  // The window is now the parent and the unique_ptr still owns the page. The local pointer goes
  // first and deleting the page removes it from the window, so it is not deleted twice.
  page->setParent(&m_window);
  auto* after = new QLineEdit(&m_window);
  after->setObjectName("after");
  page->setGeometry(0, 30, 1000, 640);
  m_window.show();
  m_window.activateWindow();
  QApplication::setActiveWindow(&m_window);
  // The tour must not begin before all the tiles are there, since their place in the tab order is
  // part of what is checked.
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return descendants<components::ClickableLabel>(page->widget()).size() == 11; }, 20000));
  QApplication::processEvents();

  QStringList expected{"Collection: QLineEdit",        "Collection: button Show",
                       "Collection: button Open collection file…", "Collection: button Download again",
                       "Collection: button Disconnect", "Collection: button Save",
                       "Networking: QLineEdit",        "Networking: button Save",
                       "Updates: QCheckBox",           "Updates: button Save",
                       "Appearance: QComboBox"};
  for (const char* row : {"Background transparency", "Glass blur", "Glass tint", "Corner radius", "Button tint",
                          "Hovered button tint", "Pressed button tint", "Scale"}) {
    expected << QStringLiteral("Appearance: ") + row;
  }
  expected << "Appearance: button Reset" << "Appearance: button Save";
  for (const char* tile : {"Arcade", "Art", "Cassette", "CDs", "Forest", "Grass", "Mountain", "New York", "Retro",
                           "Vice City", "Waves"}) {
    expected << QStringLiteral("Background: tile ") + tile;
  }
  expected << "Background: button Save";
  // After the last Save, Tab has to leave the page for the control that follows it, without
  // skipping or going round.
  expected << "outside: after";
  // The tour is exactly as long as the expected list, so an extra stop pushes the end out and
  // shows as a difference. Joining the items by line breaks lets a failure show the two orders
  // line by line.
  EXPECT_EQ(tabTour(page.get(), static_cast<int>(expected.size())).join('\n').toStdString(),
            expected.join('\n').toStdString());
}

}  // namespace
}  // namespace mirolt::views
