#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"

#include <QWidget>

#include <memory>
#include <string>

namespace mirolt::components {

// The "Import from file" dialog.
inline constexpr char kFilePickerTitle[] = "Import from file";
inline constexpr char kFilePickerFilter[] = "Collection export (*.mrlt)";
inline constexpr char kFilePickerAllFilesFilter[] = "All files (*)";
constexpr int kFilePickerWidth = 800;
constexpr int kFilePickerHeight = 600;

// Opens the file dialog over `window` and returns at once, in the folder of the file last picked
// in this session, or the home folder. When the user picks a file it is loaded by
// ImportChosenFile; a file that cannot be loaded leaves a collection on show as it is (with a
// toast). Cancelling changes nothing. UI thread; `config` must outlive the
// load (it is the process's one configuration record).
void FilePicker(QWidget* window, std::shared_ptr<collection::AlbumCollectionDomain> domain,
                config::Configuration* config);

// What a file that cannot be loaded does to the collection on show.
enum class BadFile {
  ShowInvalidState,  // a file that decodes badly sets the domain InvalidFile, with why (the dialog's way)
  KeepShown,         // the domain is left alone
};

// Whether a loaded file becomes the configured collection.
enum class OpenAs {
  Collection,  // the user chose it: Workspace.FilePath becomes it and the configuration is saved
  ViewOnly,    // shown for this session only: the configuration keeps the file it names
};

// Loads the export file at `path` into the domain, as `openAs` says. The file is read and
// decoded on a background task so the window stays responsive; then, on the UI thread: on
// success the domain is set Unloaded and refilled (IsLoading, then Loaded) and the file is
// shown as `openAs` asks; the configuration is left alone otherwise. A file that cannot be
// loaded is named, with why, in a toast over `window` (see importer::BadFileText); with
// BadFile::ShowInvalidState a file that decodes badly also sets the domain InvalidFile with
// that reason, which is then what the pages show instead of the toast. Call on the UI thread.
void ImportChosenFile(std::shared_ptr<collection::AlbumCollectionDomain> domain, config::Configuration* config,
                      std::string path, BadFile onBadFile = BadFile::ShowInvalidState, QWidget* window = nullptr,
                      OpenAs openAs = OpenAs::Collection);

}  // namespace mirolt::components
