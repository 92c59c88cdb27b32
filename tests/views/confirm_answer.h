#pragma once

// Answers the confirmation boxes that settings cards ask before they change something.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <memory>

namespace mirolt::views {

// What a confirmation box asked, once it was shown and answered.
struct ConfirmAnswer {
  bool shown = false;
  QString asked;
};

// Answers the next confirmation box as soon as it shows: goes ahead or cancels.
inline std::shared_ptr<ConfirmAnswer> AnswerNextConfirm(bool goAhead) {
  auto answer = std::make_shared<ConfirmAnswer>();
  QTimer::singleShot(0, [answer, goAhead] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answer->shown = true;
    answer->asked = box->text();
    for (QAbstractButton* b : box->buttons()) {
      if ((box->buttonRole(b) == QMessageBox::AcceptRole) == goAhead) return b->click();
    }
  });
  return answer;
}

}  // namespace mirolt::views
