#pragma once

#include "config/configuration.h"
#include "ui/views/window_signature.h"
#include "album_collection/album_collection_domain.h"
#include "model/api/album.h"
#include "support/event_loop.h"
#include "ui/glass_pane/config.h"
#include "views/album_view_fixtures.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace mirolt::views::artiststest {

// The album maker, the loaded domain, the tap, the settling and the glass window are the ones
// the album page tests use.
using albumtest::FinishBackgroundWork;
using albumtest::GlassWindow;
using albumtest::LoadedDomain;
using albumtest::MakeAlbum;
using albumtest::Settle;
using albumtest::Tap;

// Every text drawn inside `widget`: text objects, button captions and clickable labels, unless hidden.
QStringList TextsIn(const QWidget* widget);

using test::RunInEventLoop;

// A page's surroundings: the glass window, a configuration saved into a temporary folder that
// is also the working directory while the fixture lives, and a domain in `state`.
struct PageWorld {
  explicit PageWorld(collection::CollectionState state);
  ~PageWorld();

  QTemporaryDir dir;
  std::filesystem::path previousDir;
  GlassWindow glass;
  config::Configuration config;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  WindowSignature signature;

  std::string ConfigFileText() const;
};

}  // namespace mirolt::views::artiststest
