#pragma once

#include "album_collection/album_collection_domain.h"

#include <QMainWindow>

#include <memory>

namespace mirolt::app {

// The hooks by which the memory and start-up benchmark (bench/memory-startup) follows and drives
// the viewer. Installed only when the environment variable MIROLT_BENCH_PROBE is set, which the
// viewer's users never do. It writes one line to standard output at each milestone:
//   "probe: first-frame"  the first frame has been painted;
//   "probe: loaded"       a collection is loaded and its grid tiles have stopped arriving;
//   "probe: toured"       with MIROLT_BENCH_PROBE=tour only: every scroll area has been scrolled
//                         to its end, then every artist page and every album page has been shown,
//                         each album once its cover is cached;
//   "probe: held ..."     right before "loaded" and "toured": the decoded pictures the viewer
//                         holds and the C library's heap figures (see bench_probe.cpp).
void InstallBenchProbe(QMainWindow& window, const std::shared_ptr<collection::AlbumCollectionDomain>& domain);

}  // namespace mirolt::app
