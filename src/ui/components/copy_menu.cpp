#include "ui/components/copy_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace mirolt::components {

QMenu* NewCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const CopyEntry& entry : entries) {
    QObject::connect(menu->addAction(entry.Label), &QAction::triggered, menu,
                     [text = entry.Text] { QGuiApplication::clipboard()->setText(text); });
  }
  return menu;
}

void PopUpCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent, QPoint globalPos) {
  NewCopyMenu(entries, parent)->popup(globalPos);
}

void AddCopyMenu(QWidget* widget, std::function<std::vector<CopyEntry>()> entries) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                   [widget, entries = std::move(entries)](QPoint pos) {
                     const std::vector<CopyEntry> shown = entries();
                     if (!shown.empty()) PopUpCopyMenu(shown, widget, widget->mapToGlobal(pos));
                   });
}

}  // namespace mirolt::components
