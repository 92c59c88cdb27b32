/*
 * Dresses the stock Qt widgets through three application-wide settings: a proxy style that
 * supplies icons, a palette and a style sheet. The current theme has to be set first, because the
 * palette and the sheet are both built from it. Those two are snapshots, so a later change of
 * theme shows in them only after they are installed again. The style instead looks its icons up on
 * each request.
 */
#include "ui/theme/stock_widgets.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/theme/color_alpha.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace mirolt::theme {
namespace {

// Style sheet colours are written as rgba() so translucent roles stay translucent on glass.
QString css(const QColor& c) {
  // All four numbers are on the 0 to 255 scale, alpha included, so opaque black becomes "rgba(0,
  // 0, 0, 255)".
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alpha());
}

// Entries let the glass show through a little; the focus ring follows the text colour so it is
// visible on both the dark and the light tint.
constexpr float kInputAlpha = 0.75f;
constexpr float kFocusAlpha = 0.6f;

// Asks the application theme directly, so overrides set with SetThemeOverride do not reach the
// palette or the style sheet.
QColor role(const char* name) { return CurrentTheme()->Color(name, CurrentVariant()); }

// The sheet's pixel lengths are filled in as whole numbers, hence the rounding.
int size(const char* name) { return qRound(CurrentTheme()->Size(name)); }

QPalette themedPalette() {
  QPalette palette;
  const QColor foreground = role(ColorNameForeground);
  const QColor disabled = role(ColorNameDisabled);
  palette.setColor(QPalette::Window, role(ColorNameBackground));
  palette.setColor(QPalette::WindowText, foreground);
  palette.setColor(QPalette::Base, role(ColorNameInputBackground));
  palette.setColor(QPalette::AlternateBase, role(ColorNameHeaderBackground));
  palette.setColor(QPalette::Text, foreground);
  palette.setColor(QPalette::PlaceholderText, role(ColorNamePlaceholder));
  palette.setColor(QPalette::Button, role(ColorNameButton));
  palette.setColor(QPalette::ButtonText, foreground);
  palette.setColor(QPalette::BrightText, role(ColorNameError));
  palette.setColor(QPalette::Highlight, role(ColorNamePrimary));
  palette.setColor(QPalette::HighlightedText, foreground);
  palette.setColor(QPalette::Link, role(ColorNameHyperlink));
  palette.setColor(QPalette::ToolTipBase, role(ColorNameMenuBackground));
  palette.setColor(QPalette::ToolTipText, foreground);
  // The calls above name no colour group and so set the disabled group too. This loop has to come
  // after them, or the plain foreground would overwrite the disabled text colour.
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, r, disabled);
  }
  return palette;
}

// Rules only for the stock widgets the pages use; labels and our own painted widgets are left
// alone so they keep their palettes.
QString themedStyleSheet() {
  // Each arg() call fills the lowest-numbered markers still left, so the order of the chain below
  // is the numbering: input is %1, fg is %2, borderWidth is %3, and so on to text at %15. A value
  // added in the middle shifts every later marker; one added at the end takes %16.
  const QString fg = css(role(ColorNameForeground));
  const QString input = css(ColorWithAlpha(role(ColorNameInputBackground), kInputAlpha));
  const QString border = css(role(ColorNameInputBorder));
  // Besides the border of a focused entry, this fills the part of a horizontal slider's groove
  // before the handle.
  const QString focus = css(ColorWithAlpha(role(ColorNameForeground), kFocusAlpha));
  const QString selection = css(role(ColorNameSelection));
  const QString disabled = css(role(ColorNameDisabled));
  const QString scroll = css(role(ColorNameScrollBar));
  const QString menu = css(role(ColorNameMenuBackground));
  // Used as the resting background of the file dialog's buttons, not for a hover state.
  const QString hover = css(role(ColorNameHover));
  // The slider's groove is 4px high and its handle 16px, so the handle's margin of -6px lets it
  // stand out equally above and below: 6 + 4 + 6 = 16. Changing one of these numbers means
  // changing the others.
  const QString groove = css(role(ColorNameShadow));
  const int radius = size(SizeNameInputRadius);
  const int pad = size(SizeNameInnerPadding);
  // At the theme's size of 12, the handle's 3px margins leave it 6px thick, and its 3px radius
  // then gives it round ends.
  const int bar = size(SizeNameScrollBar);
  const int borderWidth = size(SizeNameInputBorder);
  const int text = size(SizeNameText);
  // Entries, selects and check boxes write in the theme's text size, like every label beside them.
  return QStringLiteral(
             "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox {"
             " background: %1; color: %2; border: %3px solid %4; border-radius: %5px;"
             " selection-background-color: %6; padding: 2px %7px; font-size: %15px; }"
             "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus {"
             " border-color: %8; }"
             "QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled"
             " { color: %9; }"
             "QComboBox QAbstractItemView { background: %10; color: %2;"
             " selection-background-color: %6; border: %3px solid %4; }"
             "QCheckBox { color: %2; spacing: %7px; font-size: %15px; }"
             "QCheckBox:disabled { color: %9; }"
             "QSlider::groove:horizontal { height: 4px; background: %11; border-radius: 2px; }"
             "QSlider::sub-page:horizontal { background: %8; border-radius: 2px; }"
             "QSlider::handle:horizontal { background: %2; width: 16px; height: 16px;"
             " margin: -6px 0; border-radius: 8px; }"
             "QScrollBar:vertical { background: transparent; width: %12px; margin: 0; }"
             "QScrollBar:horizontal { background: transparent; height: %12px; margin: 0; }"
             "QScrollBar::handle { background: %13; border-radius: 3px; margin: 3px; }"
             "QScrollBar::handle:vertical { min-height: 24px; }"
             "QScrollBar::handle:horizontal { min-width: 24px; }"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
             "QFileDialog { background: %10; color: %2; }"
             "QFileDialog QListView, QFileDialog QTreeView { background: %1; color: %2; }"
             "QFileDialog QPushButton, QFileDialog QToolButton { background: %14; color: %2;"
             " border: %3px solid %4; border-radius: %5px; padding: 4px %7px; }")
      .arg(input, fg)
      .arg(borderWidth)
      .arg(border)
      .arg(radius)
      .arg(selection)
      .arg(pad)
      .arg(focus, disabled, menu, groove)
      .arg(bar)
      .arg(scroll, hover)
      .arg(text);
}

// Answers Qt's standard icons (file dialog, message boxes) with the theme's icons in its
// foreground colour.
class ThemedStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                     const QWidget* widget) const override {
    // Two misses lead to the base style's icon: a pixmap without a mapped name, and a name for
    // which the theme returns null. The lookup goes through the widget, so a theme override on it
    // or an ancestor counts here.
    if (const char* name = iconName(pixmap)) {
      if (Resource icon = ThemeIcon(widget, name)) return ThemedIcon(widget, icon);
    }
    return QProxyStyle::standardIcon(pixmap, option, widget);
  }

 private:
  // Null means the pixmap has no themed counterpart. The names are constants with static storage,
  // so the returned pointer stays valid.
  static const char* iconName(StandardPixmap pixmap) {
    switch (pixmap) {
      case SP_DirHomeIcon: return IconNameHome;
      case SP_ArrowBack: return IconNameArrowBack;
      case SP_ArrowForward: return IconNameNavigateNext;
      case SP_FileDialogBack: return IconNameNavigateBack;
      case SP_DirIcon:
      case SP_DirClosedIcon:
      case SP_FileDialogNewFolder: return IconNameFolder;
      case SP_DirOpenIcon: return IconNameFolderOpen;
      case SP_FileIcon: return IconNameFile;
      case SP_FileDialogListView: return IconNameList;
      case SP_ComputerIcon: return IconNameComputer;
      case SP_DialogSaveButton: return IconNameDocumentSave;
      case SP_MessageBoxInformation: return IconNameInfo;
      case SP_MessageBoxWarning: return IconNameWarning;
      case SP_MessageBoxQuestion:
      case SP_DialogHelpButton: return IconNameHelp;
      case SP_DialogCancelButton:
      case SP_DialogCloseButton: return IconNameCancel;
      case SP_DialogOkButton:
      case SP_DialogApplyButton: return IconNameConfirm;
      default: return nullptr;
    }
  }
};

}  // namespace

// Replaces the whole application style sheet, so calling it again after a change of theme leaves
// no old rules behind.
void ApplyThemeStyleSheet(QApplication& app) { app.setStyleSheet(themedStyleSheet()); }

void InstallThemeBeforeWidgets(QApplication& app, const QString& variantSetting) {
  // Comes first because themedPalette() below reads its colours from the current theme.
  SetCurrentTheme(ThemeForVariantSetting(variantSetting));
  // Read the system's preference before our palette replaces the platform's.
  CurrentVariant();
  // The application takes ownership of the proxy style, which in turn owns the Fusion style it
  // wraps. The palette is set afterwards because Qt may reset it when the application style
  // changes.
  app.setStyle(new ThemedStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  app.setPalette(themedPalette());
}

// The sheet comes second: built before the theme is set, it would carry the previous theme's
// colours and sizes.
void InstallTheme(QApplication& app, const QString& variantSetting) {
  InstallThemeBeforeWidgets(app, variantSetting);
  ApplyThemeStyleSheet(app);
}

}  // namespace mirolt::theme
