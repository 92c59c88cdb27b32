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
  ShowInvalidState,  // a file that decodes badly sets the domain InvalidFile (the dialog's way)
  KeepShown,         // the domain is left alone and a toast over the window names the file and why
};

// Loads the export file at `path` into the domain and makes it the configured collection file.
// The file is read and decoded on a background task so the window stays responsive; then, on
// the UI thread: on success the domain is set Unloaded and refilled (IsLoading, then Loaded),
// Workspace.FilePath becomes `path` and the configuration is saved; the configuration is left
// alone otherwise. With BadFile::ShowInvalidState a bad file sets the domain InvalidFile and a
// file that cannot be opened changes nothing; with BadFile::KeepShown both keep the domain as it
// is and show a toast over `window`. Call on the UI thread.
void ImportChosenFile(std::shared_ptr<collection::AlbumCollectionDomain> domain, config::Configuration* config,
                      std::string path, BadFile onBadFile = BadFile::ShowInvalidState, QWidget* window = nullptr);

// The toast of BadFile::KeepShown: "Can't read file! NAME: REASON", NAME without its folder.
QString CannotReadFileText(const std::string& path, const std::string& reason);

}  // namespace mirolt::components
