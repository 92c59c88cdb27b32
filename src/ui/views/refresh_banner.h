#pragma once

#include "album_collection/refresh_notice.h"
#include "ui/views/window_signature.h"

#include <QString>

#include <functional>

class QWidget;

namespace mirolt::components {
class NoticeBanner;
}

namespace mirolt::views {

// The banner's message for a notice; empty when there is nothing to say.
QString RefreshNoticeText(const collection::RefreshNotice& notice);

// The figures beside a running download's progress bar: "3.4 MB of 117.0 MB, 1.2 MB/s", or
// "3.4 MB, 1.2 MB/s" when the service sent no length; the rate is left out until it is known.
QString RefreshProgressText(const core::TransferProgress& progress);
// The bar's part done, or GlassProgressBar::kUnknown when the service sent no length.
double RefreshProgressFraction(const core::TransferProgress& progress);

// A notice banner for the band above the window's content that follows the domain's refresh
// notice: hidden when idle, "Refreshing the collection …" while a download runs ("Downloading
// the collection …" for a first one, which the collection-key form reports itself while it is
// shown), with a progress
// bar (bytes against the total, or sweeping when there is none), the figures and a Cancel button
// that stops the download, and the reason with a Retry button, which calls `retry`, when one
// failed. The collection shown beneath is left as it is. A banner dismissed while a download
// runs stays hidden until the download ends.
components::NoticeBanner* NewRefreshBanner(const WindowSignature& s, std::function<void()> retry);

}  // namespace mirolt::views
