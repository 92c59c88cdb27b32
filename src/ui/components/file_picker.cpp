#include "ui/components/file_picker.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "core/regular_file.h"
#include "importer/binary_importer.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace mirolt::components {
namespace {

// What the background task found: the file could not be opened, or the decode result.
struct LoadOutcome {
  std::optional<std::string> openError;
  std::optional<Result<api::AlbumList>> decoded;
  std::shared_ptr<const collection::PreparedCollection> prepared;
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

// Says why a file was not loaded, the way `onBadFile` asks; `reason` is the short error text.
void reportBadFile(collection::AlbumCollectionDomain& domain, const std::string& path, const std::string& reason,
                   bool decodeFailed, BadFile onBadFile, QWidget* window) {
  if (onBadFile == BadFile::KeepShown) {
    if (window) ShowToast(CannotReadFileText(path, reason), window);
    return;
  }
  if (decodeFailed) domain.SetCollectionState(collection::CollectionStateInvalidFile);
}

void applyOutcome(collection::AlbumCollectionDomain& domain, config::Configuration& config,
                  const std::string& path, LoadOutcome& outcome, BadFile onBadFile, QWidget* window) {
  if (outcome.openError) {
    core::Logf("FilePicker: error not nil {}", core::Escape(*outcome.openError));
    reportBadFile(domain, path, *outcome.openError, false, onBadFile, window);
    return;
  }
  Result<api::AlbumList>& decoded = *outcome.decoded;
  if (!decoded) {
    core::Logf("FilePicker: unmarshall error {}", core::Escape(decoded.error().text));
    reportBadFile(domain, path, decoded.error().text, true, onBadFile, window);
    return;
  }
  domain.SetCollectionState(collection::CollectionStateUnloaded);
  domain.UpdateCollection(&*decoded, outcome.prepared);
  config.Workspace.FilePath = path;
  if (auto saved = config.SaveToFile(); !saved) {
    core::Logf("FilePicker: save config error {}", core::Escape(saved.error().text));
  } else {
    core::Log("FilePicker: successfully saved config");
  }
}

// The folder the dialog opens in: that of the file last picked, or the home folder.
QString& lastFolder() {
  static QString folder = QDir::homePath();
  return folder;
}

}  // namespace

QString CannotReadFileText(const std::string& path, const std::string& reason) {
  return QStringLiteral("Can't read file! %1: %2")
      .arg(QFileInfo(QString::fromStdString(path)).fileName(), QString::fromStdString(reason));
}

void ImportChosenFile(std::shared_ptr<collection::AlbumCollectionDomain> domain, config::Configuration* config,
                      std::string path, BadFile onBadFile, QWidget* window) {
  QPointer<QWidget> guarded = window;
  // A file the user picked may sit on a slow disk or a network share.
  core::RunBlocking(
      [domain, config, path, onBadFile, guarded] {
        auto outcome = std::make_shared<LoadOutcome>(loadFile(path));
        if (outcome->decoded && *outcome->decoded) outcome->prepared = collection::PrepareCollection(**outcome->decoded);
        core::RunOnUi([domain, config, path, outcome, onBadFile, guarded] {
          applyOutcome(*domain, *config, path, *outcome, onBadFile, guarded);
        });
      },
      [domain, path, onBadFile, guarded] {
        core::RunOnUi([domain, path, onBadFile, guarded] {
          reportBadFile(*domain, path, "an unexpected error occurred", true, onBadFile, guarded);
        });
      });
}

void FilePicker(QWidget* window, std::shared_ptr<collection::AlbumCollectionDomain> domain,
                config::Configuration* config) {
  auto* dialog = new QFileDialog(window, QString::fromUtf8(kFilePickerTitle));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters({QString::fromUtf8(kFilePickerFilter), QString::fromUtf8(kFilePickerAllFilesFilter)});
  dialog->setDirectory(lastFolder());
  QPointer<QWidget> guarded = window;
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [domain = std::move(domain), config, guarded](const QString& file) {
                     const QFileInfo chosen(file);
                     lastFolder() = chosen.absolutePath();
                     // A collection on show stays when the new file turns out unreadable.
                     const BadFile onBadFile = domain->GetCollectionState() == collection::CollectionStateLoaded
                                                   ? BadFile::KeepShown
                                                   : BadFile::ShowInvalidState;
                     ImportChosenFile(domain, config, chosen.absoluteFilePath().toStdString(), onBadFile, guarded);
                   });
  dialog->open();
  dialog->resize(kFilePickerWidth, kFilePickerHeight);
}

}  // namespace mirolt::components
