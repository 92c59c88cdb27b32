#include "ui/components/file_picker.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "core/regular_file.h"
#include "importer/bad_file.h"
#include "importer/binary_importer.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace mirolt::components {
namespace {

// What the background task found: the decoded collection, or why the file cannot be shown.
struct LoadOutcome {
  std::optional<api::AlbumList> albums;
  std::shared_ptr<const collection::PreparedCollection> prepared;
  std::string problem;     // the file named, and why it cannot be shown
  bool decodeFailed = false;  // it was opened, and its content is no collection
};

LoadOutcome loadFile(const std::string& path) {
  LoadOutcome outcome;
  // Only a regular file is opened: a pipe would block this task and a device never end.
  if (auto file = core::RegularFile::Open(path); !file) {
    core::Logf("FilePicker: error not nil {}", core::Escape(file.error().text));
    outcome.problem = importer::BadFileText(path, file.error());
    return outcome;
  }
  Result<api::AlbumList> decoded = importer::Decode(path);
  if (!decoded) {
    core::Logf("FilePicker: unmarshall error {}", core::Escape(decoded.error().text));
    outcome.problem = importer::BadFileText(path, decoded.error());
    outcome.decodeFailed = true;
    return outcome;
  }
  outcome.albums = std::move(*decoded);
  return outcome;
}

// Says why a file was not loaded, the way `onBadFile` asks.
void reportBadFile(collection::AlbumCollectionDomain& domain, const LoadOutcome& outcome, BadFile onBadFile,
                   QWidget* window) {
  if (onBadFile == BadFile::ShowInvalidState && outcome.decodeFailed) {
    domain.SetInvalidFile(outcome.problem);
    return;
  }
  if (window) ShowToast(QString::fromStdString(outcome.problem), window);
}

void applyOutcome(collection::AlbumCollectionDomain& domain, config::Configuration& config,
                  const std::string& path, LoadOutcome& outcome, BadFile onBadFile, QWidget* window,
                  OpenAs openAs) {
  if (!outcome.albums) return reportBadFile(domain, outcome, onBadFile, window);
  domain.SetCollectionState(collection::CollectionStateUnloaded);
  domain.UpdateCollection(&*outcome.albums, outcome.prepared);
  if (openAs == OpenAs::ViewOnly) {
    config.ViewFileOnly(path);
    core::Logf("FilePicker: showing {} without making it the configured collection", core::Escape(path));
    return;
  }
  config.ChooseCollectionFile(path);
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

void ImportChosenFile(std::shared_ptr<collection::AlbumCollectionDomain> domain, config::Configuration* config,
                      std::string path, BadFile onBadFile, QWidget* window, OpenAs openAs) {
  QPointer<QWidget> guarded = window;
  // A file the user picked may sit on a slow disk or a network share.
  core::RunBlocking(
      [domain, config, path, onBadFile, guarded, openAs] {
        auto outcome = std::make_shared<LoadOutcome>(loadFile(path));
        // Prepared from the list where it stays, which the prepared maps point back to.
        if (outcome->albums) outcome->prepared = collection::PrepareCollection(*outcome->albums);
        core::RunOnUi([domain, config, path, outcome, onBadFile, guarded, openAs] {
          applyOutcome(*domain, *config, path, *outcome, onBadFile, guarded, openAs);
        });
      },
      [domain, path, onBadFile, guarded] {
        LoadOutcome failed;
        failed.problem = importer::BadFileText(path, Error(importer::kUnexpectedFailure));
        failed.decodeFailed = true;
        core::RunOnUi([domain, failed, onBadFile, guarded] { reportBadFile(*domain, failed, onBadFile, guarded); });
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
