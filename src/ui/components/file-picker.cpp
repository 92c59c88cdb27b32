/*
 * Lets the user pick an export file and replaces the shown collection with its contents. The
 * dialog's selection goes to ImportChosenFile, which runs loadFile on a background task and posts
 * the outcome back to the UI thread, where applyOutcome changes the domain and the configuration.
 * The two halves share nothing but the LoadOutcome passed between them, so neither the domain nor
 * the configuration is touched off the UI thread.
 */
#include "ui/components/file-picker.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "core/regular-file.h"
#include "importer/binary-importer.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace mirolt::components {
namespace {

// What the background task found: the file could not be opened, or the decode result.
struct LoadOutcome {
  // After loadFile exactly one of the two fields is set, and applyOutcome relies on that when it
  // dereferences decoded.
  std::optional<std::string> openError;
  std::optional<Result<api::AlbumList>> decoded;
};

LoadOutcome loadFile(const std::string& path) {
  LoadOutcome outcome;
  // Only a regular file is opened: a pipe would block this task and a device never end.
  if (auto file = core::RegularFile::Open(path); !file) {
    outcome.openError = file.error().text;
    return outcome;
  }
  outcome.decoded = importer::Decode(path);
  return outcome;
}

void applyOutcome(collection::AlbumCollectionDomain& domain, config::Configuration& config,
                  const std::string& path, LoadOutcome& outcome) {
  if (outcome.openError) {
    core::Logf("FilePicker: error not nil {}", core::Escape(*outcome.openError));
    return;
  }
  Result<api::AlbumList>& decoded = *outcome.decoded;
  if (!decoded) {
    core::Logf("FilePicker: unmarshall error {}", core::Escape(decoded.error().text));
    domain.SetCollectionState(collection::CollectionStateInvalidFile);
    return;
  }
  domain.SetCollectionState(collection::CollectionStateUnloaded);
  domain.UpdateCollection(&*decoded);
  // Set only after a good decode. If the save then fails, the new path still holds in memory and
  // the collection stays on show; the failure is only logged.
  config.Workspace.FilePath = path;
  if (auto saved = config.SaveToFile(); !saved) {
    core::Logf("FilePicker: save config error {}", core::Escape(saved.error().text));
  } else {
    core::Log("FilePicker: successfully saved config");
  }
}

}  // namespace

void ImportChosenFile(std::shared_ptr<collection::AlbumCollectionDomain> domain, config::Configuration* config,
                      std::string path) {
  core::RunTask(
      [domain, config, path] {
        // Shared so that the posted closure can be copied without copying the album list, and so
        // that applyOutcome gets a mutable outcome although the closure's captures are const.
        auto outcome = std::make_shared<LoadOutcome>(loadFile(path));
        core::RunOnUi([domain, config, path, outcome] { applyOutcome(*domain, *config, path, *outcome); });
      },
      [domain] { core::RunOnUi([domain] { domain->SetCollectionState(collection::CollectionStateInvalidFile); }); });
}

void FilePicker(QWidget* window, std::shared_ptr<collection::AlbumCollectionDomain> domain,
                config::Configuration* config) {
  auto* dialog = new QFileDialog(window, QString::fromUtf8(kFilePickerTitle));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(QString::fromUtf8(kFilePickerFilter));
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [domain = std::move(domain), config](const QString& file) {
                     // Made absolute because this path ends up in the saved configuration, where a
                     // relative one would depend on the working directory.
                     ImportChosenFile(domain, config, QFileInfo(file).absoluteFilePath().toStdString());
                   });
  dialog->open();
  dialog->resize(kFilePickerWidth, kFilePickerHeight);
}

}  // namespace mirolt::components
