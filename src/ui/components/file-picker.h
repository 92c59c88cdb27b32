#pragma once

#include "album-collection/album_collection_domain.h"
#include "config/configuration.h"

#include <QWidget>

#include <memory>
#include <string>

namespace mirolt::components {

// The "Import from file" dialog.
inline constexpr char kFilePickerTitle[] = "Import from file";
inline constexpr char kFilePickerFilter[] = "*.mrlt";
constexpr int kFilePickerWidth = 800;
constexpr int kFilePickerHeight = 600;

// Opens the file dialog over `window` and returns at once. When the user picks a file it is
// loaded by ImportChosenFile; cancelling changes nothing. UI thread; `config` must outlive the
// load (it is the process's one configuration record).
void FilePicker(QWidget* window, std::shared_ptr<collection::AlbumCollectionDomain> domain,
                config::Configuration* config);

// Loads the export file at `path` into the domain and makes it the configured collection file.
// The file is read and decoded on a background task so the window stays responsive; then, on
// the UI thread: on success the domain is set Unloaded and refilled (IsLoading, then Loaded),
// Workspace.FilePath becomes `path` and the configuration is saved; on a bad file the domain is
// set InvalidFile and the configuration is left alone. A file that cannot be opened changes
// nothing. Call on the UI thread.
void ImportChosenFile(std::shared_ptr<collection::AlbumCollectionDomain> domain, config::Configuration* config,
                      std::string path);

}  // namespace mirolt::components
