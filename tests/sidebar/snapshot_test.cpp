// Renders the sidebar over the "art" photograph in the dark and the light variant and checks
// what the eye would: the column is frosted glass tinted over the photograph, the selected item
// is solid, and the page area shows the photograph untouched. With MIROLT_SIDEBAR_SNAPSHOTS set
// to a folder the pictures are saved there as PNG files for a look.

#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/vertical_tabs.h"

#include "components/advance_animations.h"
#include "ui/glass_pane/config.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace mirolt::sidebar {
namespace {

class PhotoWidget : public QWidget {
 public:
  PhotoWidget(QImage photo, QWidget* parent) : QWidget(parent), m_photo(std::move(photo)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(rect(), m_photo);
  }

 private:
  QImage m_photo;
};

int channelDistance(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

TEST(SidebarSnapshot, GlassColumnOverThePhotograph) {
  const QImage photo(QDir(MIROLT_SOURCE_DIR).filePath("src/assets/bg/art.jpg"));
  ASSERT_FALSE(photo.isNull());
  const char* saveDir = std::getenv("MIROLT_SIDEBAR_SNAPSHOTS");
  const theme::ThemePtr before = theme::CurrentTheme();

  for (const auto& [name, setting] : {std::pair{"dark", "dark"}, std::pair{"light", "light"}}) {
    theme::SetCurrentTheme(theme::ThemeForVariantSetting(setting));
    QWidget window;
    window.resize(1280, 768);
    auto* background = new PhotoWidget(photo, &window);
    background->setGeometry(window.rect());
    const QColor tint = theme::ThemeColor(nullptr, theme::ColorNameMenuBackground);
    const auto cfg = glass::NewGlassPaneConfig(photo, background, 20, 0.8f, tint, 16, 0.9f, 0.8f, 0.9f);
    std::vector<TabItem> collection{NewItem("All Artists", theme::ThemeIcon(nullptr, theme::IconNameInfo), new QWidget)};
    for (const char* artist : {"Aphex Twin", "Boards of Canada", "Brian Eno",
                               "Godspeed You! Black Emperor and a name long enough to wrap", "Massive Attack",
                               "Portishead", "Radiohead", "Sigur Rós", "Talk Talk", "The Cure"}) {
      collection.push_back(NewArtistItem(artist, nullptr, new QWidget, nullptr));
    }
    auto* tabs = NewVerticalTabs(
        {NewTabSection(NewHeaderItem("Your Collection"), std::move(collection)),
         NewPinnedTabSection(NewHeaderItem("Application"),
                             {NewItem("Settings", theme::ThemeIcon(nullptr, theme::IconNameSettings), new QWidget),
                              NewItem("About", theme::ThemeIcon(nullptr, theme::IconNameInfo), new QWidget)})},
        cfg->WithNoCornerRadius(), &window);
    tabs->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(tabs->SetSelected("brian eno").has_value());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(tabs->ItemWidget(6), &enter);
    // Layout runs, then the hover fade is moved to its end rather than waited for.
    QApplication::processEvents();
    test::AdvanceAnimations(window, 60000);

    QImage shot(window.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::black);
    window.render(&shot);
    if (saveDir) shot.save(QStringLiteral("%1/sidebar-%2.png").arg(QString::fromLocal8Bit(saveDir), name));

    // The page area shows the bare photograph.
    const QPoint page(900, 700);
    const QColor bare = photo.pixelColor(page.x() * photo.width() / 1280, page.y() * photo.height() / 768);
    EXPECT_LE(channelDistance(shot.pixelColor(page), bare), 6) << name;
    // The column is tinted: nearer the tint than the photograph is, just under the pinned strip.
    const QPoint column(tabs->Sidebar()->width() - 3, 500);
    const QColor under = photo.pixelColor(column.x() * photo.width() / 1280, column.y() * photo.height() / 768);
    EXPECT_LT(channelDistance(shot.pixelColor(column), tint), channelDistance(under, tint)) << name;
    // The selected item is solid in the tab colour, beside its label.
    SidebarItem* selected = tabs->ItemWidget(3);
    ASSERT_NE(selected, nullptr);
    const QPoint inside = selected->mapTo(&window, QPoint(selected->width() - 6, selected->height() / 2));
    EXPECT_LE(channelDistance(shot.pixelColor(inside), theme::ThemeColor(nullptr, theme::ColorNameVerticalTabBackground)), 2)
        << name;
  }
  theme::SetCurrentTheme(before);
}

}  // namespace
}  // namespace mirolt::sidebar
