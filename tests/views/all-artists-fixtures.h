#pragma once

#include "config/configuration.h"
#include "signature/window-signature.h"
#include "album-collection/album_collection_domain.h"
#include "model/api/album.h"
#include "ui/glass-pane/config.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace mirolt::views::artiststest {

// An album with the given identity and, with coverSeed > 0, a drawn JPEG cover.
api::AlbumPtr MakeAlbum(const std::string& id, const std::string& artist, const std::string& title,
                        int64_t year, int coverSeed = 0);

// A domain holding `albums` in the loaded state.
std::shared_ptr<collection::AlbumCollectionDomain> LoadedDomain(const api::AlbumList& albums);

// Presses and releases the left button in the middle of `widget`.
void Tap(QWidget* widget);

// Lets queued work, animations and hand-overs run for `ms` milliseconds.
void Settle(int ms);

// A window-sized stand-in for the viewer's window: the "art" photograph as its background and
// the glass configuration built over it with the start-up defaults.
struct GlassWindow {
  GlassWindow();
  ~GlassWindow();
  QWidget* window;
  QWidget* background;
  glass::GlassPaneConfigPtr gpc;

  // Puts `page` over the background, filling the window, shows it and lets it settle.
  void Place(QWidget* page);
};

// Every text drawn inside `widget`: text objects, button captions and clickable labels.
QStringList TextsIn(const QWidget* widget);

// Runs `step` from inside a running event loop, so hand-overs are queued as in the viewer,
// and keeps the loop turning until `done()` holds or `timeoutMs` passes. Returns done().
bool RunInEventLoop(const std::function<void()>& step, const std::function<bool()>& done,
                    int timeoutMs = 5000);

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
