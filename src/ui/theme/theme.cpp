#include "ui/theme/theme.h"

#include "ui/theme/default_theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <optional>

Q_DECLARE_METATYPE(mirolt::theme::ThemePtr)

namespace mirolt::theme {
namespace {

constexpr char kOverrideProperty[] = "miroltThemeOverride";
// A window colour at least this light means the system prefers the light variant.
constexpr int kLightWindowLightness = 128;

ThemePtr& currentTheme() {
  static ThemePtr theme = DefaultThemeInstance();
  return theme;
}

}  // namespace

const ThemePtr& CurrentTheme() { return currentTheme(); }

void SetCurrentTheme(ThemePtr theme) {
  currentTheme() = theme ? std::move(theme) : DefaultThemeInstance();
}

Variant CurrentVariant() {
  // Qt 6.4 has no colour-scheme query; the platform palette is what the system would draw
  // with. It is read once, before our own palette replaces the application's.
  static const Variant variant = [] {
    if (!qGuiApp) return VariantDark;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() >= kLightWindowLightness ? VariantLight : VariantDark;
  }();
  return variant;
}

void SetThemeOverride(QWidget* widget, ThemePtr theme) {
  if (theme) {
    widget->setProperty(kOverrideProperty, QVariant::fromValue(std::move(theme)));
  } else {
    widget->setProperty(kOverrideProperty, QVariant());
  }
}

ThemePtr ThemeFor(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant value = w->property(kOverrideProperty);
    if (value.isValid()) return value.value<ThemePtr>();
  }
  return CurrentTheme();
}

QColor ThemeColor(const QWidget* widget, const QString& name) {
  return ThemeFor(widget)->Color(name, CurrentVariant());
}

float ThemeSize(const QWidget* widget, const QString& name) {
  return ThemeFor(widget)->Size(name);
}

QFont ThemeFont(const QWidget* widget, const TextStyle& style) {
  return ThemeFor(widget)->Font(style);
}

Resource ThemeIcon(const QWidget* widget, const QString& name) {
  return ThemeFor(widget)->Icon(name);
}

}  // namespace mirolt::theme
