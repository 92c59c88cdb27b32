/*
 * Checks which theme answers a request for a colour, size or icon, and how the answer reaches
 * widgets. The palette tests fix MiroltTheme's own values and its fall-through to the default
 * theme, the wrapper tests put a pinned variant or a text colour on top of another theme, and the
 * lookup test places overrides in a widget tree. The current theme and the application's style
 * sheet are shared by the whole test program, so tests that change them put them back at the end.
 */
#include "ui/theme/default_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/mirolt_theme.h"
#include "ui/theme/stock_widgets.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/theme/white_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::theme {
namespace {

// Has full alpha, so comparing it with rgba() also checks that the theme's colour is opaque.
QRgb rgb(int r, int g, int b) { return qRgba(r, g, b, 255); }

TEST(MiroltTheme, PalettesAndFallThrough) {
  const auto mirolt = std::make_shared<MiroltTheme>();
  const ThemePtr& stock = DefaultThemeInstance();
  struct Case {
    const char* name;
    Variant variant;
    QRgb expected;
  };
  const Case cases[] = {
      {ColorNameForeground, VariantDark, rgb(240, 240, 240)},
      {ColorNameForeground, VariantLight, rgb(0, 0, 0)},
      {ColorNameForeground, 7, rgb(240, 240, 240)},  // unknown variants read as dark
      {ColorNameBackground, VariantLight, rgb(192, 192, 192)},
      {ColorNamePrimary, VariantDark, rgb(46, 48, 70)},
      {ColorNameMenuBackground, VariantLight, rgb(240, 240, 240)},
      {ColorNameShadow, VariantDark, rgb(60, 60, 60)},
      {ColorNameForeground2, VariantLight, rgb(50, 50, 50)},
      {ColorNameError, VariantDark, rgb(158, 16, 35)},
      {ColorNameError, VariantLight, rgb(178, 16, 35)},
      {ColorNameSuccess, VariantDark, rgb(0, 104, 21)},
      {ColorNameSuccess, VariantLight, rgb(0, 104, 21)},
      {ColorNameClickableLabelBackground, VariantDark, rgb(0, 0, 0)},
      {ColorNameClickableLabelBackground, VariantLight, rgb(0, 0, 0)},
      {ColorNameVerticalTabBackground, VariantDark, rgb(55, 57, 75)},
      {ColorNameVerticalTabBackground, VariantLight, rgb(145, 147, 165)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mirolt->Color(c.name, c.variant).rgba(), c.expected) << c.name << " " << c.variant;
  }
  // Roles outside the two palettes come from the default theme with the same arguments.
  for (const char* name : {ColorNameButton, ColorNameDisabled, ColorNameHover,
                           ColorNameInputBackground, ColorNamePlaceholder, ColorNameScrollBar,
                           ColorNameSelection, ColorNameSeparator, ColorNameOverlayBackground}) {
    for (Variant v : {VariantDark, VariantLight}) {
      EXPECT_EQ(mirolt->Color(name, v), stock->Color(name, v)) << name << " " << v;
      // Equality would also hold if both themes gave the same fully transparent colour, so a
      // non-zero alpha is asked for too.
      EXPECT_NE(mirolt->Color(name, v).alpha(), 0) << name << " " << v;
    }
  }
  EXPECT_EQ(mirolt->Size(SizeNameText), 14);
  EXPECT_EQ(mirolt->Size(SizeNamePadding), 4);
  EXPECT_EQ(mirolt->Size(SizeNameInnerPadding), 8);
  EXPECT_EQ(mirolt->Size(SizeNameInlineIcon), 20);
  // An unknown size name reads as 0 instead of failing.
  EXPECT_EQ(mirolt->Size("noSuchSize"), 0);
  // A style with nothing set gives the text size checked above, in pixels and not in points.
  EXPECT_EQ(mirolt->Font({}).pixelSize(), 14);
  EXPECT_TRUE(mirolt->Font({.bold = true}).bold());
}

TEST(MiroltTheme, IconOverridesAndStockIcons) {
  const MiroltTheme mirolt;
  EXPECT_EQ(mirolt.Icon(IconNameHome), IconHome());
  EXPECT_EQ(mirolt.Icon(IconNameCalendar), IconCalendar());
  EXPECT_EQ(mirolt.Icon(IconNameSettings), IconFaders());
  EXPECT_EQ(mirolt.Icon(IconNameHelp), IconQuestion());
  EXPECT_EQ(mirolt.Icon(IconNameArrowBack), IconArrowLeft());
  for (const char* name : {IconNameInfo, IconNameDocumentSave, IconNameNavigateBack}) {
    ASSERT_NE(mirolt.Icon(name), nullptr) << name;
    EXPECT_EQ(mirolt.Icon(name), StockIcon(name)) << name;
  }
  // The default theme answers differently for this role, so the match with IconFaders above must
  // come from MiroltTheme's override.
  EXPECT_NE(DefaultThemeInstance()->Icon(IconNameSettings), IconFaders());
  EXPECT_EQ(mirolt.Icon("noSuchIcon"), nullptr);
}

TEST(ThemeWrappers, PinnedVariantAndWhiteText) {
  const ThemeWithVariant light(std::make_shared<MiroltTheme>(), VariantLight);
  // The pinned variant wins over the argument: asked for dark, the wrapper still gives the light
  // background, 192 in each channel.
  EXPECT_EQ(light.Color(ColorNameBackground, VariantDark).rgba(), rgb(192, 192, 192));
  EXPECT_EQ(light.Icon(IconNameSettings), IconFaders());

  const WhiteTextOverride white;
  const ThemePtr& stock = DefaultThemeInstance();
  for (Variant v : {VariantDark, VariantLight}) {
    EXPECT_EQ(white.Color(ColorNameForeground, v).rgba(), rgb(240, 240, 240));
    EXPECT_EQ(white.Color(ColorNameBackground, v), stock->Color(ColorNameBackground, v));
  }
  // The override rests on the default theme, whose light background is not MiroltTheme's grey of
  // 192.
  EXPECT_NE(white.Color(ColorNameBackground, VariantLight).rgba(), rgb(192, 192, 192));
  // Asked for the dark button colour, the glass label theme gives the stock light one.
  EXPECT_EQ(GlassLabelTheme()->Color(ColorNameButton, VariantDark),
            stock->Color(ColorNameButton, VariantLight));
}

TEST(ThemeWrappers, VariantSettingChoosesTheInstalledTheme) {
  for (const char* setting : {"dark", "light"}) {
    // The cast gives null for a theme that is not pinned, so the assertion after it also guards
    // the dereferences that follow.
    const auto pinned = std::dynamic_pointer_cast<const ThemeWithVariant>(
        ThemeForVariantSetting(setting));
    ASSERT_NE(pinned, nullptr) << setting;
    EXPECT_EQ(pinned->PinnedVariant(), QString(setting) == "light" ? VariantLight : VariantDark);
    EXPECT_NE(std::dynamic_pointer_cast<const MiroltTheme>(pinned->Wrapped()), nullptr);
  }
  // A setting other than the two above gives the bare MiroltTheme, with no variant pinned, so the
  // caller's variant argument decides.
  for (const char* setting : {"auto", "sepia", ""}) {
    EXPECT_NE(std::dynamic_pointer_cast<const MiroltTheme>(ThemeForVariantSetting(setting)),
              nullptr)
        << setting;
  }
}

TEST(ThemeLookup, OverrideIsFoundOnTheNearestAncestor) {
  // Starts from a known theme: for the foreground, 240 then means the installed dark theme
  // answered, and 0 that the light override did.
  SetCurrentTheme(ThemeForVariantSetting("dark"));
  // The root lives on the stack and owns the other two widgets through the parent chain, so they
  // are deleted with it.
  QWidget root;
  auto* middle = new QWidget(&root);
  auto* leaf = new QWidget(middle);
  EXPECT_EQ(ThemeColor(leaf, ColorNameForeground).rgba(), rgb(240, 240, 240));

  // The override sits one level above leaf, so leaf takes the light foreground while root, higher
  // up, stays with the installed theme.
  SetThemeOverride(middle, std::make_shared<ThemeWithVariant>(std::make_shared<MiroltTheme>(),
                                                              VariantLight));
  EXPECT_EQ(ThemeColor(leaf, ColorNameForeground).rgba(), rgb(0, 0, 0));
  EXPECT_EQ(ThemeColor(&root, ColorNameForeground).rgba(), rgb(240, 240, 240));

  // A nearer override hides the one on middle for leaf alone; middle keeps its own.
  SetThemeOverride(leaf, GlassLabelTheme());
  EXPECT_EQ(ThemeColor(leaf, ColorNameForeground).rgba(), rgb(240, 240, 240));
  EXPECT_EQ(ThemeColor(middle, ColorNameForeground).rgba(), rgb(0, 0, 0));

  // Null removes an override. With both gone the search passes every ancestor and ends at the
  // current theme.
  SetThemeOverride(middle, nullptr);
  SetThemeOverride(leaf, nullptr);
  EXPECT_EQ(ThemeFor(leaf), CurrentTheme());
  // With no widget to start from, the current theme answers, and its dark background is black.
  EXPECT_EQ(ThemeColor(nullptr, ColorNameBackground).rgba(), rgb(0, 0, 0));
  // Null puts the default theme back, which also leaves later tests a known start.
  SetCurrentTheme(nullptr);
  EXPECT_EQ(CurrentTheme(), DefaultThemeInstance());
}

TEST(StockWidgets, TakeTheCurrentThemeAndLeaveLabelsTheirPalette) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  InstallTheme(*app, "dark");

  QLineEdit entry;
  EXPECT_EQ(entry.palette().color(QPalette::Text).rgba(), rgb(240, 240, 240));
  EXPECT_EQ(entry.palette().color(QPalette::PlaceholderText),
            DefaultThemeInstance()->Color(ColorNamePlaceholder, VariantDark));

  // Widgets that set their own palette keep it under the application's style sheet.
  QLabel label("██████");
  // Changes one role in a copy of the label's palette; it takes effect only once set back on the
  // label.
  QPalette red = label.palette();
  red.setColor(QPalette::WindowText, Qt::red);
  label.setPalette(red);
  label.resize(label.sizeHint());
  const QImage picture = label.grab().toImage();
  // Blended edge pixels do not match pure red exactly, so a single exact match is enough, and both
  // loops stop there.
  bool sawRed = false;
  for (int y = 0; y < picture.height() && !sawRed; ++y) {
    for (int x = 0; x < picture.width() && !sawRed; ++x) {
      sawRed = picture.pixel(x, y) == qRgb(255, 0, 0);
    }
  }
  EXPECT_TRUE(sawRed);

  // The file dialog's home entry asks the style for the theme's "home" icon.
  EXPECT_FALSE(app->style()->standardIcon(QStyle::SP_DirHomeIcon).isNull());

  app->setStyleSheet({});
  SetCurrentTheme(nullptr);
}

// Widgets put together before the style sheet is added look as if it had been there all along:
// the sheet's borders, padding and check box font all reach them.
TEST(StockWidgets, WidgetsBuiltBeforeTheStyleSheetTakeItWhenShown) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Builds the same form at the same fixed size on each call, so that two pictures of it can be
  // compared pixel by pixel.
  const auto build = [] {
    auto* entry = new QLineEdit("entry");
    auto* check = new QCheckBox("Check me");
    auto form = std::make_unique<QWidget>();
    auto* rows = new QVBoxLayout(form.get());
    rows->addWidget(entry);
    rows->addWidget(check);
    form->resize(240, 90);
    return form;
  };

  InstallTheme(*app, "dark");
  // The reference picture: this form is created with the sheet already in place and is destroyed
  // at the end of the statement.
  const QImage underTheSheet = build()->grab().toImage();
  app->setStyleSheet({});

  // Leaves the style sheet empty until ApplyThemeStyleSheet is called, and the form has to be
  // built in between.
  InstallThemeBeforeWidgets(*app, "dark");
  EXPECT_TRUE(app->styleSheet().isEmpty());
  const std::unique_ptr<QWidget> builtFirst = build();
  ApplyThemeStyleSheet(*app);
  EXPECT_EQ(builtFirst->grab().toImage(), underTheSheet);

  app->setStyleSheet({});
  SetCurrentTheme(nullptr);
}

}  // namespace
}  // namespace mirolt::theme
