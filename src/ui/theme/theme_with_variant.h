#pragma once

#include "ui/theme/theme.h"

namespace mirolt::theme {

// Pins a theme to one variant: every colour lookup uses `variant`, whatever is asked for.
class ThemeWithVariant : public Theme {
 public:
  ThemeWithVariant(ThemePtr theme, Variant variant);

  QColor Color(const QString& name, Variant variant) const override;
  QFont Font(const TextStyle& style) const override;
  Resource Icon(const QString& name) const override;
  float Size(const QString& name) const override;

  const ThemePtr& Wrapped() const { return m_theme; }
  Variant PinnedVariant() const { return m_variant; }

 private:
  ThemePtr m_theme;
  Variant m_variant;
};

// The theme installed at start-up for the configured variant setting: "dark" and "light" pin
// MiroltTheme to that variant; anything else ("auto") is MiroltTheme following the system.
ThemePtr ThemeForVariantSetting(const QString& setting);

}  // namespace mirolt::theme
