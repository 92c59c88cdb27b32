/*
 * Rebuilds the window's content when its appearance settings change. A request is parked and
 * handled from the event loop, where it is compared with the look on show; a real difference
 * installs the theme if needed, collects the settings page's state and calls the content builder.
 * The callback given to the new pages leads back to the same entry point.
 */
#include "app/live_look.h"

#include "ui/theme/stock_widgets.h"
#include "ui/views/settings_carry.h"

#include <QApplication>

#include <utility>

namespace mirolt::app {
namespace {

// Whether the window would look the same in `a` and in `b`: the scale cannot change on show.
bool lookTheSame(config::AppearanceSettings a, const config::AppearanceSettings& b) {
  // The copy takes the other's scale, so a change of scale alone compares equal.
  a.Scale = b.Scale;
  return a == b;
}

}  // namespace

LiveLook::LiveLook(QWidget& window, const config::AppearanceSettings& look,
                   std::shared_ptr<BackgroundPreparation> background, ContentBuilder build)
    : QObject(&window),
      m_window(window),
      m_build(std::move(build)),
      m_shown(std::make_shared<config::AppearanceSettings>(look)) {
  this->build(look, background, nullptr);
}

void LiveLook::Show(const config::AppearanceSettings& look) {
  const bool queued = m_pending.has_value();
  m_pending = look;
  // A call is already queued and will read the newest look: three requests in a row give one
  // build, with the third.
  if (queued) return;
  QMetaObject::invokeMethod(this, [this] { showPending(); }, Qt::QueuedConnection);
}

void LiveLook::showPending() {
  const config::AppearanceSettings look = *std::exchange(m_pending, std::nullopt);
  // Written into the shared object, so holders of it see the new look even when no rebuild
  // follows.
  const config::AppearanceSettings before = std::exchange(*m_shown, look);
  if (lookTheSame(look, before)) return;
  if (look.ThemeVariant != before.ThemeVariant) {
    theme::InstallTheme(*qApp, QString::fromStdString(look.ThemeVariant));
  }
  build(look,
        std::make_shared<BackgroundPreparation>(look.BackgroundImage, look.AeroBlur, PixelCache(PixelCacheFolder())),
        std::make_shared<views::SettingsCarry>(views::CarryFrom(&m_window)));
}

void LiveLook::build(const config::AppearanceSettings& look, const std::shared_ptr<BackgroundPreparation>& background,
                     std::shared_ptr<views::SettingsCarry> carry) {
  // Read before the builder replaces the pages; empty on the first build.
  const QString openPage = m_pages ? m_pages->CurrentPage() : QString();
  WindowSignature live;
  live.ShownLook = m_shown;
  live.Carry = std::move(carry);
  live.ApplyLook = [self = QPointer<LiveLook>(this)](const config::AppearanceSettings& next) {
    if (self) self->Show(next);
  };
  m_pages = m_build(look, background, live);
  if (!openPage.isEmpty()) m_pages->OpenPage(openPage);
}

}  // namespace mirolt::app
