/*
 * Answers theme lookups by name from tables fixed in the code. Color picks a palette by variant,
 * Size reads one table for both variants, Font starts from a system font and takes its size from
 * that table, and Icon passes the name to StockIcon. The tables are function-local statics, filled
 * on first use and constant afterwards. An unknown colour or size name gives a neutral value
 * rather than an error.
 */
#include "ui/theme/default_theme.h"

#include "ui/theme/icons.h"

#include <QFontDatabase>
#include <QHash>

namespace mirolt::theme {
namespace {

using Palette = QHash<QString, QColor>;

// Chosen to read well over the program's glass: translucent hovers and selections, and a
// disabled grey that stays legible on both the dark and the light tint.
const Palette& darkPalette() {
  // A fourth number is the alpha out of 255, and colours without one are opaque. Pressed, at 102,
  // is white at 40 percent, so what lies below shows through.
  static const Palette palette{
      {ColorNameBackground, QColor(23, 23, 24)},
      {ColorNameButton, QColor(40, 41, 46)},
      {ColorNameDisabledButton, QColor(38, 38, 40)},
      {ColorNameDisabled, QColor(112, 112, 116)},
      {ColorNameError, QColor(244, 67, 54)},
      {ColorNameFocus, QColor(41, 111, 246, 127)},
      {ColorNameForeground, QColor(243, 243, 243)},
      {ColorNameHeaderBackground, QColor(38, 38, 40)},
      {ColorNameHover, QColor(255, 255, 255, 15)},
      {ColorNameHyperlink, QColor(66, 133, 255)},
      {ColorNameInputBackground, QColor(32, 32, 35)},
      {ColorNameInputBorder, QColor(57, 57, 58)},
      {ColorNameMenuBackground, QColor(40, 41, 46)},
      {ColorNameOverlayBackground, QColor(24, 29, 37)},
      {ColorNamePlaceholder, QColor(178, 178, 178)},
      {ColorNamePressed, QColor(255, 255, 255, 102)},
      {ColorNamePrimary, QColor(41, 111, 246)},
      {ColorNameScrollBar, QColor(255, 255, 255, 153)},
      {ColorNameSelection, QColor(41, 111, 246, 63)},
      {ColorNameSeparator, QColor(0, 0, 0)},
      {ColorNameShadow, QColor(0, 0, 0, 102)},
      {ColorNameSuccess, QColor(67, 244, 54)},
      {ColorNameWarning, QColor(255, 152, 0)},
  };
  return palette;
}

const Palette& lightPalette() {
  // Holds the same roles as the dark palette; a role added to only one of them would come out
  // transparent in the other. Hover and pressed are black films here, as white ones would not show
  // on the white background.
  static const Palette palette{
      {ColorNameBackground, QColor(255, 255, 255)},
      {ColorNameButton, QColor(245, 245, 245)},
      {ColorNameDisabledButton, QColor(229, 229, 229)},
      {ColorNameDisabled, QColor(140, 140, 144)},
      {ColorNameError, QColor(244, 67, 54)},
      {ColorNameFocus, QColor(41, 111, 246, 127)},
      {ColorNameForeground, QColor(86, 86, 86)},
      {ColorNameHeaderBackground, QColor(245, 245, 245)},
      {ColorNameHover, QColor(0, 0, 0, 15)},
      {ColorNameHyperlink, QColor(41, 111, 246)},
      {ColorNameInputBackground, QColor(243, 243, 243)},
      {ColorNameInputBorder, QColor(227, 227, 227)},
      {ColorNameMenuBackground, QColor(245, 245, 245)},
      {ColorNameOverlayBackground, QColor(255, 255, 255)},
      {ColorNamePlaceholder, QColor(136, 136, 136)},
      {ColorNamePressed, QColor(0, 0, 0, 25)},
      {ColorNamePrimary, QColor(41, 111, 246)},
      {ColorNameScrollBar, QColor(0, 0, 0, 153)},
      {ColorNameSelection, QColor(41, 111, 246, 63)},
      {ColorNameSeparator, QColor(227, 227, 227)},
      {ColorNameShadow, QColor(0, 0, 0, 51)},
      {ColorNameSuccess, QColor(67, 244, 54)},
      {ColorNameWarning, QColor(255, 152, 0)},
  };
  return palette;
}

const QHash<QString, float>& sizes() {
  static const QHash<QString, float> table{
      {SizeNameText, 14},
      {SizeNameHeadingText, 24},
      {SizeNameSubHeadingText, 18},
      {SizeNameCaptionText, 11},
      {SizeNamePadding, 4},
      {SizeNameInnerPadding, 8},
      {SizeNameInlineIcon, 20},
      {SizeNameLineSpacing, 4},
      {SizeNameScrollBar, 12},
      {SizeNameScrollBarSmall, 4},
      {SizeNameSeparatorThickness, 1},
      {SizeNameInputBorder, 1},
      {SizeNameInputRadius, 5},
      {SizeNameSelectionRadius, 3},
  };
  return table;
}

}  // namespace

QColor DefaultTheme::Color(const QString& name, Variant variant) const {
  // Any variant other than VariantLight gets the dark palette.
  const Palette& palette = variant == VariantLight ? lightPalette() : darkPalette();
  // An unknown role paints nothing. The result still counts as a valid QColor, so isValid() does
  // not reveal a missing name.
  return palette.value(name, QColor(Qt::transparent));
}

QFont DefaultTheme::Font(const TextStyle& style) const {
  QFont font = QFontDatabase::systemFont(style.monospace ? QFontDatabase::FixedFont
                                                         : QFontDatabase::GeneralFont);
  // Qt takes whole pixels here and rejects sizes of zero or less, so the text entry in the table
  // must stay at 1 or more. Each style gets this same size.
  font.setPixelSize(static_cast<int>(Size(SizeNameText)));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  font.setStrikeOut(style.strikethrough);
  return font;
}

Resource DefaultTheme::Icon(const QString& name) const { return StockIcon(name); }

// An unknown name gives 0, so a mistyped spacing collapses silently.
float DefaultTheme::Size(const QString& name) const { return sizes().value(name, 0.0f); }

const ThemePtr& DefaultThemeInstance() {
  // The static keeps one reference for the life of the program, so callers may hold the returned
  // reference or copy the pointer.
  static const ThemePtr theme = std::make_shared<DefaultTheme>();
  return theme;
}

}  // namespace mirolt::theme
