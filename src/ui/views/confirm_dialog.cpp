#include "ui/views/confirm_dialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace mirolt::views {

bool Confirm(QWidget* window, const QString& title, const QString& text, const QString& acceptText) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, window);
  box.setObjectName(QString::fromLatin1(kConfirmDialogObjectName));
  QPushButton* accept = box.addButton(acceptText, QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  // Going ahead is the choice that loses something: it is never the default.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == accept;
}

}  // namespace mirolt::views
