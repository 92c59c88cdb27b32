/*
 * Holds back the closing of a window while pages inside it have unsaved settings. Pages register
 * their edits through TrackPendingEdit; on a close event the guard calls MayCloseWindow, which
 * narrows the edits to the pending ones in that window and asks once for all of them.
 */
#include "ui/views/unsaved_changes.h"

#include "ui/views/page_registry.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace mirolt::views {
namespace {

PageRegistry<PendingEdit>& trackedEdits() {
  static PageRegistry<PendingEdit> edits;
  return edits;
}

// The pending edits of the live pages inside `window`.
std::vector<PendingEdit> pendingEditsIn(QWidget* window) {
  std::vector<PendingEdit> pending = trackedEdits().In(window);
  std::erase_if(pending, [](const PendingEdit& edit) { return !edit.IsPending(); });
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
  // Escape counts as Cancel, so dismissing the box keeps the window open and loses nothing.
  box.setEscapeButton(stay);
  box.exec();
  if (box.clickedButton() == save) return Answer::Save;
  if (box.clickedButton() == discard) return Answer::Discard;
  return Answer::Stay;
}

}  // namespace

void TrackPendingEdit(QWidget* page, PendingEdit edit) { trackedEdits().Add(page, std::move(edit)); }

bool MayCloseWindow(QWidget* window) {
  const std::vector<PendingEdit> pending = pendingEditsIn(window);
  if (pending.empty()) return true;
  switch (askAboutUnsavedChanges(window)) {
    case Answer::Discard: return true;
    case Answer::Stay: return false;
    case Answer::Save: break;
  }
  bool allSaved = true;
  // Save() stands before && so that it runs for each edit even after one has failed; swapped, the
  // first failure would skip the rest.
  for (const PendingEdit& edit : pending) allSaved = edit.Save() && allSaved;
  return allSaved;
}

UnsavedChangesGuard::UnsavedChangesGuard(QWidget* window) : QObject(window) { window->installEventFilter(this); }

bool UnsavedChangesGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || watched != parent()) return false;
  if (MayCloseWindow(static_cast<QWidget*>(watched))) return false;
  // Ignoring the event tells Qt to keep the window open, and returning true stops it from reaching
  // the window's own close handler, which could accept it again.
  event->ignore();
  return true;
}

}  // namespace mirolt::views
