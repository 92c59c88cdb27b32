#pragma once

#include "album_collection/album_collection_domain.h"
#include "model/api/album.h"
#include "support/event_loop.h"
#include "ui/glass_pane/config.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

namespace mirolt::views::albumtest {

// An album with the given identity and, with coverSeed > 0, a drawn cover as a JPEG data URI.
api::AlbumPtr MakeAlbum(const std::string& id, const std::string& artist, const std::string& title,
                        int64_t year, int coverSeed = 0);

// A domain holding `albums` in the loaded state.
std::shared_ptr<collection::AlbumCollectionDomain> LoadedDomain(const api::AlbumList& albums);

// The "art" photograph the window would show, as 8-bit RGBA.
QImage ArtBackground();

// A window-sized stand-in: the photo as the window background and the glass configuration
// built over it, with the start-up defaults.
struct GlassWindow {
  GlassWindow();
  ~GlassWindow();
  QWidget* window;
  QWidget* background;
  glass::GlassPaneConfigPtr gpc;

  // Puts `page` over the background, filling the window, shows it and lets it settle.
  void Place(QWidget* page);
};

// The first descendant of `root` of type T (found by dynamic type: the canvas objects carry no
// meta-object of their own, so findChild cannot tell them apart).
template <typename T>
T* FindDescendant(const QObject* root) {
  for (QObject* object : root->findChildren<QObject*>()) {
    if (auto* typed = dynamic_cast<T*>(object)) return typed;
  }
  return nullptr;
}

// Presses and releases the left button in the middle of `widget`.
void Tap(QWidget* widget);

// Drags with the left button across `widget`'s middle line, from its left edge to its right,
// delivered to the widget that `window` finds under the pointer there, which it returns.
QWidget* DragAcross(QWidget* window, QWidget* widget);

// Lets queued work, animations and hand-overs run for `ms` milliseconds.
void Settle(int ms);

// Waits out every background task, cover decodes included.
using test::FinishBackgroundWork;

}  // namespace mirolt::views::albumtest
