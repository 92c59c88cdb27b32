/*
 * Answers one colour name itself, passes other lookups to the default theme, and shares that
 * override as a single pinned instance.
 */
#include "ui/theme/white_text.h"

#include "ui/theme/default_theme.h"
#include "ui/theme/theme_with_variant.h"

namespace mirolt::theme {

QColor WhiteTextOverride::Color(const QString& name, Variant variant) const {
  if (name == ColorNameForeground) return QColor::fromRgba(kWhiteTextColor);
  return DefaultThemeInstance()->Color(name, variant);
}

QFont WhiteTextOverride::Font(const TextStyle& style) const {
  return DefaultThemeInstance()->Font(style);
}

Resource WhiteTextOverride::Icon(const QString& name) const {
  return DefaultThemeInstance()->Icon(name);
}

float WhiteTextOverride::Size(const QString& name) const {
  return DefaultThemeInstance()->Size(name);
}

// Built on the first call and shared by later ones. The foreground ignores the variant, so pinning
// matters just for the colours passed on.
ThemePtr GlassLabelTheme() {
  static const ThemePtr theme =
      std::make_shared<ThemeWithVariant>(std::make_shared<WhiteTextOverride>(), VariantLight);
  return theme;
}

}  // namespace mirolt::theme
