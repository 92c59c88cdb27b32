#pragma once

#include "app/background_preparation.h"
#include "config/configuration.h"
#include "ui/sidebar/tabs_container.h"
#include "ui/views/window_signature.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace mirolt::app {

// Shows appearance settings on the running window without a restart: the theme variant, the
// background photograph and its opacity, the blur, the tints and the corner radius. Every pane,
// text and button takes its colours and glass when it is built, so the window's content is built
// again over the new look (the photograph decoded and blurred anew on a worker thread while the
// widgets are built) with the page that was open;
// the settings page hands its unsaved edits, its scroll position and the focused look control on
// to the one built in its place. Changes made in a row are shown once. The scale stays as the
// program started: it can only change before the window exists. Owned by the window.
class LiveLook : public QObject {
 public:
  // Builds the window's content in `look` over the photograph that `background` prepares (none
  // when it is null) and returns its page tree. `live` holds what the pages take from the live
  // look (ApplyLook, ShownLook, Carry); the builder fills in the rest of the signature.
  using ContentBuilder = std::function<sidebar::TabsContainer*(
      const config::AppearanceSettings& look, const std::shared_ptr<BackgroundPreparation>& background,
      const WindowSignature& live)>;

  // Builds the first content at once, in `look` over the photograph `background` prepares.
  LiveLook(QWidget& window, const config::AppearanceSettings& look, std::shared_ptr<BackgroundPreparation> background,
           ContentBuilder build);

  // Shows `look` once the current hand-over has returned: the change comes from a control of the
  // page that is about to be replaced.
  void Show(const config::AppearanceSettings& look);

  // The page tree on show.
  sidebar::TabsContainer* Pages() const { return m_pages; }

 private:
  void showPending();
  void build(const config::AppearanceSettings& look, const std::shared_ptr<BackgroundPreparation>& background,
             std::shared_ptr<views::SettingsCarry> carry);

  QWidget& m_window;
  ContentBuilder m_build;
  // The look last handed over, its scale included (the window keeps the scale of its start).
  std::shared_ptr<config::AppearanceSettings> m_shown;
  std::optional<config::AppearanceSettings> m_pending;
  QPointer<sidebar::TabsContainer> m_pages;
};

}  // namespace mirolt::app
