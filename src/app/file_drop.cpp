/*
 * Watches the window's drag and drop events through an event filter and opens an accepted file for
 * viewing only. Entering inspects the dragged data and stores the verdict, moves reuse it, and the
 * drop inspects the data again to obtain the path.
 */
#include "app/file_drop.h"

#include "ui/components/file_picker.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace mirolt::app {

std::optional<QString> DroppedCollectionFile(const QMimeData& data) {
  if (!data.hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QString path = urls.front().toLocalFile();
  // The name alone is not enough: a folder called "music.mrlt" is refused too.
  if (!path.endsWith(QStringLiteral(".mrlt"), Qt::CaseInsensitive) || QFileInfo(path).isDir()) return std::nullopt;
  return QFileInfo(path).absoluteFilePath();
}

CollectionFileDrop::CollectionFileDrop(QWidget* window, std::shared_ptr<collection::AlbumCollectionDomain> domain,
                                       config::Configuration* config)
    : QObject(window), m_window(window), m_domain(std::move(domain)), m_config(config) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool CollectionFileDrop::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // The dragged data stays the same while the pointer moves: the file is looked at on entering.
      if (event->type() == QEvent::DragEnter) m_dragAccepted = DroppedCollectionFile(*drag->mimeData()).has_value();
      if (m_dragAccepted) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      // Returning true ends the handling here, whether accepted or ignored; the window's own
      // handlers do not see the event.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      auto path = DroppedCollectionFile(*drop->mimeData());
      if (!path) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // The bad-file choice keeps the present collection on show if the import fails.
      components::ImportChosenFile(m_domain, m_config, path->toStdString(), components::BadFile::KeepShown, m_window,
                                   components::OpenAs::ViewOnly);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace mirolt::app
