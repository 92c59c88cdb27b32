// A look changed on the settings page shows on the running window: the content is built again
// in the new theme variant and over the new photograph, with the settings page still open and
// still holding what the user typed there but did not save.
#include "app/live_look.h"
#include "app/main_window.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "support/event_loop.h"
#include "support/input.h"
#include "ui/canvas/image_object.h"
#include "ui/components/clickable_label.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/theme/stock_widgets.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mirolt::app {
namespace {

// The first visible widget of type T in the window that `match` accepts. Some component classes
// carry no meta-object of their own, so the type is told by dynamic_cast.
template <typename T>
T* shown(const QMainWindow& window, const std::function<bool(T*)>& match = [](T*) { return true; }) {
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    auto* typed = dynamic_cast<T*>(widget);
    if (typed && typed->isVisible() && match(typed)) return typed;
  }
  return nullptr;
}

// The mean brightness (0…255) of the window's left strip, where the sidebar's glass is.
double sidebarBrightness(QMainWindow& window) {
  const QImage picture = window.grab().toImage();
  double sum = 0;
  int count = 0;
  for (int y = 0; y < picture.height(); y += 4) {
    for (int x = 0; x < picture.width() / 8; x += 4) {
      sum += qGray(picture.pixel(x, y));
      ++count;
    }
  }
  return sum / count;
}

// How much of the photograph the window background shows: the spread (standard deviation) of
// the background's brightness, 0 for a plain colour.
double photographSpread(const QMainWindow& window) {
  canvas::ImageObject* background = nullptr;
  for (QObject* child : window.centralWidget()->children()) {
    if (!background) background = dynamic_cast<canvas::ImageObject*>(child);
  }
  if (!background) return -1;
  const QImage picture = background->grab().toImage();
  double sum = 0, squares = 0;
  int count = 0;
  for (int y = 0; y < picture.height(); y += 4) {
    for (int x = 0; x < picture.width(); x += 4) {
      const double grey = qGray(picture.pixel(x, y));
      sum += grey;
      squares += grey * grey;
      ++count;
    }
  }
  const double mean = sum / count;
  return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

// A light window on the "art" photograph with the settings page open.
class LiveLookWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_config = config::Load(m_dir.filePath("config.toml").toStdString()).Config;
    m_config.Appearance.ThemeVariant = "light";
    theme::InstallTheme(*qApp, QStringLiteral("light"));
    m_content = BuildWindowContent(m_window, m_config, m_domain);
    m_content.Look->Pages()->OpenPage(QStringLiteral("Settings"));
    m_window.resize(1280, 768);
    m_window.show();
    ASSERT_TRUE(test::RunInEventLoop([] {}, [this] { return shown<QComboBox>(m_window) != nullptr; }));
  }

  void TearDown() override { theme::InstallTheme(*qApp, QStringLiteral("auto")); }

  // Runs `change` in the event loop and waits for the content it replaces to go.
  void changeLook(const std::function<void()>& change) {
    QPointer<QComboBox> before = shown<QComboBox>(m_window);
    ASSERT_TRUE(test::RunInEventLoop(change, [&] { return before.isNull() && shown<QComboBox>(m_window); }));
  }

  QTemporaryDir m_dir;
  config::Configuration m_config;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain =
      collection::NewAlbumCollection(collection::CollectionStateUnloaded);
  QMainWindow m_window;
  WindowContent m_content{};
};

TEST_F(LiveLookWindow, EveryPaneIsBuiltAgainInTheNewLook) {
  QList<QPointer<glass::GlassPane>> before;
  QSet<QRgb> lightTints;
  for (auto* pane : m_window.findChildren<glass::GlassPane*>()) {
    before << pane;
    if (pane->Config()->TintColor) lightTints << pane->Config()->TintColor->rgba();
  }
  ASSERT_FALSE(before.isEmpty());
  const qint64 artBlur = before.front()->Config()->BlurredPhoto().cacheKey();
  const QColor lightTint = theme::ThemeColor(nullptr, theme::ColorNameMenuBackground);
  const double lightBrightness = sidebarBrightness(m_window);

  config::AppearanceSettings look = m_config.Appearance;
  look.ThemeVariant = "dark";
  look.BackgroundImage = "retro";
  look.CornerRadius = 4;
  look.Scale = 1.5;  // waits for a restart
  changeLook([&] { m_content.Look->Show(look); });

  const QColor darkTint = theme::ThemeColor(nullptr, theme::ColorNameMenuBackground);
  EXPECT_NE(darkTint, lightTint) << "the theme is the dark variant now";
  for (const auto& pane : before) EXPECT_TRUE(pane.isNull()) << "a pane of the old look is still there";
  const QList<glass::GlassPane*> after = m_window.findChildren<glass::GlassPane*>();
  ASSERT_FALSE(after.isEmpty());
  for (glass::GlassPane* pane : after) {
    const glass::GlassPaneConfig& glass = *pane->Config();
    EXPECT_FALSE(glass.BlurredPhoto().isNull());
    EXPECT_NE(glass.BlurredPhoto().cacheKey(), artBlur) << "every pane shows the new photograph";
    if (glass.TintColor) EXPECT_FALSE(lightTints.contains(glass.TintColor->rgba())) << "a pane keeps a light tint";
  }
  EXPECT_LT(sidebarBrightness(m_window), lightBrightness - 20) << "the window is painted in the dark variant";
  EXPECT_EQ(m_content.Look->Pages()->CurrentPage(), QStringLiteral("Settings"));
  // The form shows the look on show, the unsaved scale included; the saved settings are untouched.
  EXPECT_EQ(shown<QComboBox>(m_window)->currentText(), QStringLiteral("dark"));
  EXPECT_EQ(m_config.Appearance.ThemeVariant, "light");
  EXPECT_EQ(m_config.Appearance.BackgroundImage, "art");
}

// "Background transparency" is what the stored value does: the higher, the less of the
// photograph shows, none at all at 1.
TEST_F(LiveLookWindow, BackgroundTransparencyFadesThePhotographOut) {
  double previous = -1;
  for (double transparency : {0.1, 0.5, 0.9, 1.0}) {
    config::AppearanceSettings look = m_config.Appearance;
    look.BackgroundImageAlpha = transparency;
    changeLook([&] { m_content.Look->Show(look); });
    const double spread = photographSpread(m_window);
    ASSERT_GE(spread, 0) << "no window background";
    if (previous >= 0) EXPECT_LT(spread, previous) << transparency;
    if (transparency == 1.0) EXPECT_LT(spread, 1) << "the photograph still shows";
    previous = spread;
  }
}

TEST_F(LiveLookWindow, UnsavedEditsScrollAndFocusSurviveALookChange) {
  const auto isKey = [](QLineEdit* entry) { return entry->echoMode() == QLineEdit::Password; };
  const auto isAddress = [](QLineEdit* entry) { return entry->echoMode() == QLineEdit::Normal; };
  const QString partialKey = QStringLiteral("0123-abc");
  const QString address = QStringLiteral("https://mirror.example.org/api");
  const std::string savedAddress = m_config.Workspace.Api;
  const bool savedCheck = m_config.Workspace.CheckAppUpdates;
  shown<QLineEdit>(m_window, isKey)->setText(partialKey);
  shown<QLineEdit>(m_window, isAddress)->setText(address);
  shown<QCheckBox>(m_window)->setChecked(!savedCheck);
  QComboBox* variant = shown<QComboBox>(m_window);
  QScrollBar* scroll = shown<QScrollArea>(m_window)->verticalScrollBar();
  scroll->setValue(scroll->maximum());
  const int scrolledTo = scroll->value();
  ASSERT_GT(scrolledTo, 0);
  variant->setFocus(Qt::TabFocusReason);

  // The user picks another variant with the keyboard: the page goes, its successor holds it all.
  changeLook([&] { variant->setCurrentText(QStringLiteral("dark")); });
  ASSERT_TRUE(test::RunInEventLoop([] {}, [&] { return QApplication::focusWidget() == shown<QComboBox>(m_window); }));

  EXPECT_EQ(shown<QLineEdit>(m_window, isKey)->text(), partialKey);
  EXPECT_EQ(shown<QLineEdit>(m_window, isAddress)->text(), address);
  EXPECT_EQ(shown<QCheckBox>(m_window)->isChecked(), !savedCheck);
  // The page reaches its full height as the background pictures arrive from the pool; the
  // position follows until it fits.
  EXPECT_TRUE(test::RunInEventLoop(
      [] {}, [&] { return shown<QScrollArea>(m_window)->verticalScrollBar()->value() == scrolledTo; }))
      << shown<QScrollArea>(m_window)->verticalScrollBar()->value() << " of " << scrolledTo << ", maximum "
      << shown<QScrollArea>(m_window)->verticalScrollBar()->maximum();
  EXPECT_EQ(shown<QComboBox>(m_window)->currentText(), QStringLiteral("dark"));
  // Nothing was saved on the way.
  EXPECT_EQ(m_config.Private.UserID, "");
  EXPECT_EQ(m_config.Workspace.Api, savedAddress);
  EXPECT_EQ(m_config.Workspace.CheckAppUpdates, savedCheck);
  EXPECT_EQ(m_config.Appearance.ThemeVariant, "light");

  // And on to the page after that.
  changeLook([&] { shown<QComboBox>(m_window)->setCurrentText(QStringLiteral("light")); });
  EXPECT_EQ(shown<QLineEdit>(m_window, isKey)->text(), partialKey);
}

// A look chosen from the keyboard builds the page anew; the control of the same name on the new
// page takes the keyboard back, so the next key goes on where the last one left off.
TEST_F(LiveLookWindow, TheLookControlUsedFromTheKeyboardKeepsTheKeyboard) {
  struct Case {
    const char* name;
    std::function<QWidget*(QMainWindow&)> control;  // on the page on show
    int key;
  };
  const auto slider = [](QMainWindow& window) -> QWidget* {
    return shown<QSlider>(window, [](QSlider* s) { return s->objectName() == QStringLiteral("Glass blur"); });
  };
  const auto picture = [](QMainWindow& window) -> QWidget* {
    return shown<components::ClickableLabel>(window, [](components::ClickableLabel* label) {
      return label->Text() == QStringLiteral("Retro");
    });
  };
  const Case cases[] = {{"a slider moved by an arrow", slider, Qt::Key_Right},
                        {"a background chosen with Return", picture, Qt::Key_Return}};
  for (const Case& c : cases) {
    // The background's pictures arrive from a task.
    ASSERT_TRUE(test::RunInEventLoop([] {}, [&] { return c.control(m_window) != nullptr; })) << c.name;
    QWidget* before = c.control(m_window);
    before->setFocus(Qt::TabFocusReason);
    changeLook([&] { test::PressKey(before, c.key); });
    EXPECT_TRUE(test::RunInEventLoop([] {}, [&] {
      QWidget* after = c.control(m_window);
      return after != nullptr && QApplication::focusWidget() == after;
    })) << c.name;
  }
  EXPECT_EQ(m_config.Appearance.AeroBlur, 20u) << "shown, not saved";
}

}  // namespace
}  // namespace mirolt::app
