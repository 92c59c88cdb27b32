#pragma once

#include "core/transfer_progress.h"

#include <optional>
#include <string>

namespace mirolt::collection {

// What the pages say about getting the collection from the service, beside the collection
// itself: a download running, or the reason the last one failed. A failed download never
// replaces what is shown; this notice is how the user learns about it. Only one download runs
// at a time: whoever wants another while this one runs is refused (or shows this one).
struct RefreshNotice {
  enum class Phase { Idle, Running, Failed };
  // A refresh replaces a collection that was shown; a first download fetches one while none is
  // (the collection-key form, or the start-up import with nothing to show yet).
  enum class Purpose { Refresh, FirstDownload };

  Phase phase = Phase::Idle;
  Purpose purpose = Purpose::Refresh;
  // Failed: one sentence saying why, such as "the service failed (HTTP 500)".
  std::string cause;
  // Set while the collection shown is the saved copy of an earlier download: when it was written.
  std::string savedCopyDate;
  // Running: how far the download has come, once its answer has started to arrive.
  std::optional<core::TransferProgress> progress;

  static RefreshNotice Running(std::string savedCopyDate = {}, std::optional<core::TransferProgress> progress = {}) {
    return {Phase::Running, Purpose::Refresh, {}, std::move(savedCopyDate), progress};
  }
  static RefreshNotice Failed(std::string cause, std::string savedCopyDate = {}) {
    return {Phase::Failed, Purpose::Refresh, std::move(cause), std::move(savedCopyDate), {}};
  }
  static RefreshNotice FirstDownloadRunning() { return {Phase::Running, Purpose::FirstDownload, {}, {}, {}}; }
  static RefreshNotice FirstDownloadFailed(std::string cause) {
    return {Phase::Failed, Purpose::FirstDownload, std::move(cause), {}, {}};
  }

  bool operator==(const RefreshNotice&) const = default;
};

}  // namespace mirolt::collection
