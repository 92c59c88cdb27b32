#include "ui/views/unsaved_changes.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace mirolt::views {
namespace {

struct TrackedEdit {
  QPointer<QWidget> page;
  PendingEdit edit;
};

// Pages are built and dropped on the UI thread only, so the list needs no lock.
std::vector<TrackedEdit>& trackedEdits() {
  static std::vector<TrackedEdit> edits;
  return edits;
}

// The pending edits of the live pages inside `window`; forgets those of deleted pages.
std::vector<PendingEdit> pendingEditsIn(QWidget* window) {
  auto& edits = trackedEdits();
  std::erase_if(edits, [](const TrackedEdit& tracked) { return tracked.page.isNull(); });
  std::vector<PendingEdit> pending;
  for (const TrackedEdit& tracked : edits) {
    if (tracked.page->window() == window && tracked.edit.IsPending()) pending.push_back(tracked.edit);
  }
  return pending;
}

enum class Answer { Save, Discard, Stay };

Answer askAboutUnsavedChanges(QWidget* window) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Unsaved settings"),
                  QStringLiteral("Some settings were changed but not saved. Save them before closing?"),
                  QMessageBox::NoButton, window);
  box.setObjectName(QString::fromLatin1(kUnsavedChangesObjectName));
  QPushButton* save = box.addButton(QMessageBox::Save);
  QPushButton* discard = box.addButton(QMessageBox::Discard);
  QPushButton* stay = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(save);
  box.setEscapeButton(stay);
  box.exec();
  if (box.clickedButton() == save) return Answer::Save;
  if (box.clickedButton() == discard) return Answer::Discard;
  return Answer::Stay;
}

}  // namespace

void TrackPendingEdit(QWidget* page, PendingEdit edit) { trackedEdits().push_back({page, std::move(edit)}); }

bool MayCloseWindow(QWidget* window) {
  const std::vector<PendingEdit> pending = pendingEditsIn(window);
  if (pending.empty()) return true;
  switch (askAboutUnsavedChanges(window)) {
    case Answer::Discard: return true;
    case Answer::Stay: return false;
    case Answer::Save: break;
  }
  bool allSaved = true;
  for (const PendingEdit& edit : pending) allSaved = edit.Save() && allSaved;
  return allSaved;
}

UnsavedChangesGuard::UnsavedChangesGuard(QWidget* window) : QObject(window) { window->installEventFilter(this); }

bool UnsavedChangesGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || watched != parent()) return false;
  if (MayCloseWindow(static_cast<QWidget*>(watched))) return false;
  event->ignore();
  return true;
}

}  // namespace mirolt::views
