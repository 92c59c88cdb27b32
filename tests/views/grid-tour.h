#pragma once

#include "ui/views/artist-tile-grid.h"

#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <utility>

namespace mirolt::views::artiststest {

// Scrolls an artist grid down through its rows and back up, a wheel step per frame, while its
// covers arrive. Until the grid exists it asks `find` for it (and its scroll bar) each frame.
class GridTour {
 public:
  using Finder = std::function<std::pair<ArtistTileGrid*, QScrollBar*>()>;

  explicit GridTour(Finder find) : m_find(std::move(find)) {
    QObject::connect(&m_scroller, &QTimer::timeout, [this] { step(); });
  }

  void Start() { m_scroller.start(16); }
  void Stop() { m_scroller.stop(); }

  // Down and up twice over, and every cell holds its tile.
  bool Done() const {
    if (m_grid == nullptr || m_steps < 160) return false;
    for (int i = 0; i < static_cast<int>(m_grid->Artists().size()); ++i) {
      if (m_grid->TileAt(i) == nullptr) return false;
    }
    return true;
  }
  ArtistTileGrid* Grid() const { return m_grid; }
  QScrollBar* Bar() const { return m_bar; }
  int Steps() const { return m_steps; }

 private:
  void step() {
    if (m_grid == nullptr) {
      std::tie(m_grid, m_bar) = m_find();
      return;
    }
    const bool down = (m_steps / 40) % 2 == 0;
    m_bar->setValue(m_bar->value() + (down ? 1 : -1) * 3 * albumArtSize / 2);
    ++m_steps;
  }

  Finder m_find;
  QTimer m_scroller;
  ArtistTileGrid* m_grid = nullptr;
  QScrollBar* m_bar = nullptr;
  int m_steps = 0;
};

}  // namespace mirolt::views::artiststest
