/*
 * Answers colour lookups by variant, then by name, from two fixed tables, and icon lookups from a
 * short chain of name comparisons. A miss is passed on to the default theme, which also supplies
 * fonts and sizes. The tables are built on first use and only read afterwards.
 */
#include "ui/theme/mirolt_theme.h"

#include "ui/theme/default_theme.h"
#include "ui/theme/icons.h"

#include <QHash>

namespace mirolt::theme {
namespace {

using Palette = QHash<QString, QColor>;

const Palette& darkPalette() {
  static const Palette palette{
      {ColorNamePrimary, QColor(46, 48, 70)},
      {ColorNameBackground, QColor(0, 0, 0)},
      {ColorNameMenuBackground, QColor(30, 30, 30)},
      {ColorNameForeground, QColor(240, 240, 240)},
      {ColorNameForeground2, QColor(200, 200, 200)},
      {ColorNameShadow, QColor(60, 60, 60)},
      {ColorNameError, QColor(158, 16, 35)},
      {ColorNameSuccess, QColor(0, 104, 21)},
      {ColorNameClickableLabelBackground, QColor(0, 0, 0)},
      {ColorNameVerticalTabBackground, QColor(55, 57, 75)},
  };
  return palette;
}

// Holds the same ten keys as the dark table; a role entered in only one of them would come from
// the default theme in the other variant.
const Palette& lightPalette() {
  static const Palette palette{
      {ColorNamePrimary, QColor(95, 97, 115)},
      {ColorNameBackground, QColor(192, 192, 192)},
      {ColorNameMenuBackground, QColor(240, 240, 240)},
      {ColorNameForeground, QColor(0, 0, 0)},
      {ColorNameForeground2, QColor(50, 50, 50)},
      {ColorNameShadow, QColor(200, 200, 200)},
      {ColorNameError, QColor(178, 16, 35)},
      {ColorNameSuccess, QColor(0, 104, 21)},
      {ColorNameClickableLabelBackground, QColor(0, 0, 0)},
      {ColorNameVerticalTabBackground, QColor(145, 147, 165)},
  };
  return palette;
}

}  // namespace

QColor MiroltTheme::Color(const QString& name, Variant variant) const {
  const Palette& palette = variant == VariantLight ? lightPalette() : darkPalette();
  const auto hit = palette.constFind(name);
  // "primary" in the dark variant ends here with (46, 48, 70), while "hover" is in neither table
  // and goes on to the default theme.
  if (hit != palette.constEnd()) return *hit;
  return DefaultThemeInstance()->Color(name, variant);
}

QFont MiroltTheme::Font(const TextStyle& style) const {
  return DefaultThemeInstance()->Font(style);
}

// Names match exactly, case included: "arrowBack" is answered here, but "navigateBack" goes to the
// default theme.
Resource MiroltTheme::Icon(const QString& name) const {
  if (name == IconNameHome) return IconHome();
  if (name == IconNameCalendar) return IconCalendar();
  if (name == IconNameSettings) return IconFaders();
  if (name == IconNameHelp) return IconQuestion();
  if (name == IconNameArrowBack) return IconArrowLeft();
  return DefaultThemeInstance()->Icon(name);
}

float MiroltTheme::Size(const QString& name) const { return DefaultThemeInstance()->Size(name); }

}  // namespace mirolt::theme
