#pragma once

#include "core/transfer_progress.h"

#include <optional>
#include <string>

namespace mirolt::collection {

// What the pages say about getting the collection from the service, beside the collection
// itself: a download running, or the reason the last one failed. A failed download never
// replaces what is shown; this notice is how the user learns about it.
struct RefreshNotice {
  enum class Phase { Idle, Running, Failed };

  Phase phase = Phase::Idle;
  // Failed: one sentence saying why, such as "the service failed (HTTP 500)".
  std::string cause;
  // Set while the collection shown is the saved copy of an earlier download: when it was written.
  std::string savedCopyDate;
  // Running: how far the download has come, once its answer has started to arrive.
  std::optional<core::TransferProgress> progress;

  static RefreshNotice Running(std::string savedCopyDate = {}, std::optional<core::TransferProgress> progress = {}) {
    return {Phase::Running, {}, std::move(savedCopyDate), progress};
  }
  static RefreshNotice Failed(std::string cause, std::string savedCopyDate = {}) {
    return {Phase::Failed, std::move(cause), std::move(savedCopyDate), {}};
  }

  bool operator==(const RefreshNotice&) const = default;
};

}  // namespace mirolt::collection
