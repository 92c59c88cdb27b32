#pragma once

#include "album_collection/album_collection_domain.h"

#include <QWidget>

#include <memory>

namespace mirolt::app {

// Registers with the domain: whenever a load ends in the invalid-file state with a reason, the
// reason (the file named, and why) shows in a toast over `window`, whichever page is open; the
// all-artists page keeps saying it after the toast has gone. Lives as long as `window`.
void ToastBadFiles(QWidget* window, const std::shared_ptr<collection::AlbumCollectionDomain>& domain);

}  // namespace mirolt::app
