/*
 * Wraps a theme so that colour lookups ignore the variant the caller passes, while fonts, icons
 * and sizes go straight through to the wrapped theme. ThemeForVariantSetting chooses between that
 * wrapper and a bare MiroltTheme.
 */
#include "ui/theme/theme_with_variant.h"

#include "ui/theme/mirolt_theme.h"

namespace mirolt::theme {

ThemeWithVariant::ThemeWithVariant(ThemePtr theme, Variant variant)
    : m_theme(std::move(theme)), m_variant(variant) {}

QColor ThemeWithVariant::Color(const QString& name, Variant) const {
  return m_theme->Color(name, m_variant);
}

QFont ThemeWithVariant::Font(const TextStyle& style) const { return m_theme->Font(style); }

Resource ThemeWithVariant::Icon(const QString& name) const { return m_theme->Icon(name); }

float ThemeWithVariant::Size(const QString& name) const { return m_theme->Size(name); }

// The match is exact and case-sensitive, so "Dark" or an empty setting gets the unpinned theme.
ThemePtr ThemeForVariantSetting(const QString& setting) {
  auto mirolt = std::make_shared<MiroltTheme>();
  if (setting == QLatin1String("dark")) return std::make_shared<ThemeWithVariant>(mirolt, VariantDark);
  if (setting == QLatin1String("light")) {
    return std::make_shared<ThemeWithVariant>(mirolt, VariantLight);
  }
  return mirolt;
}

}  // namespace mirolt::theme
