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

// Puts a notice banner over `parent` (the window's content) that follows the domain's refresh
// notice: hidden when idle, "Refreshing the collection …" while a download runs, and the reason
// with a Retry button, which calls `retry`, when one failed. The collection shown beneath is
// left as it is.
components::NoticeBanner* NewRefreshBanner(const WindowSignature& s, QWidget* parent, std::function<void()> retry);

}  // namespace mirolt::views
