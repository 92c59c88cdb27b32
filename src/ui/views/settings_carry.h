#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace mirolt::views {

// What a settings page hands to the page built in its place when the window shows a new look,
// so that the change costs the user nothing: what was typed or ticked and not saved yet, where
// the page was scrolled to and which look control had the keyboard.
struct SettingsCarry {
  std::optional<QString> CollectionKey;
  std::optional<QString> ApiAddress;
  std::optional<bool> CheckUpdates;
  int ScrollPosition = 0;
  // The look control that had the keyboard: "Theme", a slider's label, "Reset", or the file
  // name of a background. Empty when none had it.
  QString FocusedLookControl;
};

// Registers what `page` hands on: `keep` writes it into a carry. Kept while `page` lives.
void TrackCarry(QWidget* page, std::function<void(SettingsCarry&)> keep);

// What the pages inside `window` hand on.
SettingsCarry CarryFrom(const QWidget* window);

// Gives `control` the keyboard once the page being built around it is on show.
void FocusWhenShown(QWidget* control);

}  // namespace mirolt::views
