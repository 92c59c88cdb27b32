/*
 * Writes the configuration to its file and words the outcome for the user, and words what went
 * wrong when that file was read. SaveSettings does the write and builds the result, from which
 * SaveSettingsWithToast picks its toast. UnusableFileNotice saves nothing; it works from what the
 * configuration recorded about its file and from what now stands at that path. Both trim error
 * texts with the same helper, because their sentences name the path already.
 */
#include "ui/views/settings_save.h"

#include "config/file_backup.h"
#include "core/log.h"
#include "ui/components/display_text.h"
#include "ui/components/toast.h"

namespace mirolt::views {
namespace {

// The reason in an error that reads "<verb> <path>: <reason>"; the whole text otherwise.
QString reasonAfterPath(const std::string& error, const std::string& path) {
  const std::string marker = path + ": ";
  // The first match counts, and the reason may hold colons of its own: with path "/a/c.toml",
  // "open /a/c.toml: denied: locked" gives "denied: locked".
  const auto at = error.find(marker);
  return QString::fromStdString(at == std::string::npos ? error : error.substr(at + marker.size()));
}

}  // namespace

SettingsSaveResult SaveSettings(config::Configuration& config) {
  const std::string& path = config.ConfigFileLocation();
  Result<config::SaveReport> saved = config.SaveToFile();
  if (!saved) {
    core::Logf("SettingsView: settings not saved: {}", core::Escape(saved.error().text));
    const QString reason = reasonAfterPath(saved.error().text, path);
    return {false, QStringLiteral("Settings not saved to %1: %2").arg(QString::fromStdString(path), reason), reason};
  }
  // An empty Message on success is what tells SaveSettingsWithToast to show its caller's text
  // alone.
  if (saved->KeptCopy.empty()) return {true, QString(), QString()};
  return {true,
          QStringLiteral("The unreadable settings file was kept as %1.").arg(QString::fromStdString(saved->KeptCopy)),
          QString()};
}

bool SaveSettingsWithToast(config::Configuration& config, const QString& savedText, QWidget* window) {
  const SettingsSaveResult result = SaveSettings(config);
  if (!result.Saved) {
    components::ShowToast(result.Message, window);
  } else if (result.Message.isEmpty()) {
    components::ShowToast(savedText, window);
  } else {
    components::ShowToast(savedText + QStringLiteral(". ") + result.Message, window);
  }
  return result.Saved;
}

QString NoChangesText() { return QStringLiteral("No changes to save"); }

namespace {

QString joinedNames(const std::vector<std::string>& names) {
  QStringList joined;
  for (const std::string& name : names) joined << components::DisplayText(name);
  return joined.join(QStringLiteral("; "));
}

}  // namespace

QString UnusableFileNotice(const config::Configuration& config) {
  const std::optional<Error>& problem = config.UnusableFile();
  // Reached only without an overall problem; when there is one, the sentences further down are
  // used and these entries go unmentioned.
  if (!problem && !config.NotUnderstood().empty()) {
    return QStringLiteral("Some entries of the settings file %1 were not understood: %2. "
                          "The first save keeps a copy of the file beside it.")
        .arg(QString::fromStdString(config.ConfigFileLocation()), joinedNames(config.NotUnderstood()));
  }
  if (!problem) return QString();
  const QString values = config.Recovered().empty()
                             ? QStringLiteral("so the values below are the defaults")
                             : QStringLiteral("so the values below are the defaults but for %1, recovered from it")
                                   .arg(joinedNames(config.Recovered()));
  QString reason = reasonAfterPath(problem->text, config.ConfigFileLocation());
  // The prefix is six characters long, so "toml: bad value" becomes "bad value".
  if (reason.startsWith(QStringLiteral("toml: "))) reason = reason.mid(6);
  const QString path = QString::fromStdString(config.ConfigFileLocation());
  // Tested before the general sentence, whose promise of a copy at the first save would not hold
  // for a path that is no regular file.
  if (!config::IsRegularFile(config.ConfigFileLocation())) {
    return QStringLiteral("The settings file %1 could not be read (%2), so the values below are the defaults. "
                          "Changes cannot be saved there; start the app with another settings file.")
        .arg(path, reason);
  }
  return QStringLiteral("The settings file %1 could not be read (%2), %3. "
                        "It stays as it is until you save; the first save keeps a copy of it beside it.")
      .arg(path, reason, values);
}

}  // namespace mirolt::views
