/*
 * Ties two key sequences on a window to the browse model's search request. The connections hold
 * the model weakly, so they never keep it alive, and a key pressed after it is gone does nothing.
 */
#include "shortcuts/search_keys.h"

#include <QKeySequence>
#include <QShortcut>

namespace mirolt::shortcuts {

void SetSearchShortcuts(QWidget* window, std::shared_ptr<collection::BrowseModel> browse) {
  std::weak_ptr<collection::BrowseModel> weak = browse;
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_Slash)}) {
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [weak] {
      if (auto model = weak.lock()) model->RequestSearch();
    });
  }
}

}  // namespace mirolt::shortcuts
