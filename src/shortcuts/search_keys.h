#pragma once

#include "album_collection/browse_model.h"

#include <QWidget>

#include <memory>

namespace mirolt::shortcuts {

// Control+F and "/" ask for the search field from anywhere in `window`. An entry that has the
// focus keeps "/" as text.
void SetSearchShortcuts(QWidget* window, std::shared_ptr<collection::BrowseModel> browse);

}  // namespace mirolt::shortcuts
