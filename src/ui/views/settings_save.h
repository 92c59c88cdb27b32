#pragma once

#include "config/configuration.h"

#include <QString>
#include <QWidget>

namespace mirolt::views {

// How a save from a settings page went, in words for the user.
struct SettingsSaveResult {
  bool Saved = false;
  // On failure: where the file should have gone and why it did not. On success: a note about
  // the copy kept of a file that could not be read, or empty.
  QString Message;
  QString Reason;  // on failure: why, without the path, for places too narrow for Message
};

// Saves the whole configuration; a failure is logged with its reason. The record keeps its
// values either way, so what the page shows stays as the user left it.
SettingsSaveResult SaveSettings(config::Configuration& config);

// Saves, then shows `savedText` as a toast on `window` (with the note about a kept copy), or
// the failure's message instead. Returns whether the file was written.
bool SaveSettingsWithToast(config::Configuration& config, const QString& savedText, QWidget* window);

// What a Save says when the form holds what is saved already: "No changes to save".
QString NoChangesText();

// What the settings page says about a file whose values could not be used at all; empty when
// the file was read.
QString UnusableFileNotice(const config::Configuration& config);

}  // namespace mirolt::views
