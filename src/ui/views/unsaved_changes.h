#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace mirolt::views {

// Object name of the box that asks about unsaved changes, for finding it among the top-level widgets.
inline constexpr char kUnsavedChangesObjectName[] = "UnsavedChanges";

// One group of settings a page edits and saves with one Save button.
struct PendingEdit {
  std::function<bool()> IsPending;  // the controls differ from the saved settings
  std::function<bool()> Save;       // saves them; false when the file could not be written
};

// Keeps `edit` for as long as `page` lives, so that closing its window asks about it.
void TrackPendingEdit(QWidget* page, PendingEdit edit);

// Whether `window` may close: true at once when no page inside it holds unsaved changes;
// otherwise asks whether to save them, discard them or stay. Saving that fails keeps the
// window open (the page says why).
bool MayCloseWindow(QWidget* window);

// Asks MayCloseWindow before `window` closes, whoever closes it. Owned by `window`.
class UnsavedChangesGuard : public QObject {
 public:
  explicit UnsavedChangesGuard(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mirolt::views
