#include "ui/theme/theme.h"

#include "ui/theme/default_theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <optional>
#include <unordered_map>

namespace mirolt::theme {
namespace {

// Widgets with a theme of their own. Looked up on every paint of every themed widget, for each
// of its ancestors, so it is a pointer hash rather than a dynamic property. UI thread only.
std::unordered_map<const QWidget*, ThemePtr>& overrides() {
  static std::unordered_map<const QWidget*, ThemePtr> map;
  return map;
}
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
  auto& map = overrides();
  if (!theme) {
    map.erase(widget);
    return;
  }
  auto [it, added] = map.insert_or_assign(widget, std::move(theme));
  if (added) {
    QObject::connect(widget, &QObject::destroyed, [widget] { overrides().erase(widget); });
  }
}

ThemePtr ThemeFor(const QWidget* widget) {
  const auto& map = overrides();
  if (map.empty()) return CurrentTheme();
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    auto it = map.find(w);
    if (it != map.end()) return it->second;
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
