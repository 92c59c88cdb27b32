#include "ui/components/toast.h"

#include "core/dispatch.h"
#include "ui/components/accessibility.h"
#include "ui/components/display_text.h"
#include "ui/components/text_label.h"
#include "ui/layout/padded_layout.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace mirolt::components {
namespace {

// The pop-up: the theme's overlay background behind the padded message, the message inset by the
// theme's padding like every pop-up.
class ToastPopUp : public QWidget {
 public:
  ToastPopUp(const QString& msg, QWidget* window) : QWidget(window) {
    MarkAsAlert(this);
    setAccessibleName(msg);
    setObjectName(kToastObjectName);
    auto* text = new TextLabel(msg);
    const float pad = theme::ThemeSize(window, theme::SizeNamePadding);
    QWidget* padded = layout::NewCustomPadded(QMarginsF(kToastSidePadding, 0, kToastSidePadding, 0), {text});
    setLayout(new layout::PaddedLayout(QMarginsF(pad, pad, pad, pad)));
    layout()->addWidget(padded);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), theme::ThemeColor(this, theme::ColorNameOverlayBackground));
  }
};

void showOnUi(const QString& msg, QWidget* window) {
  auto* toast = new ToastPopUp(msg, window);
  const QSize size = toast->minimumSizeHint();
  // A message too long for the right half moves left so that its end stays in the window.
  const int x = std::max(0, std::min(static_cast<int>(std::lround(window->width() * 0.5)),
                                     window->width() - size.width()));
  const int y = static_cast<int>(std::lround(window->height() - size.height() - kToastBottomOffset));
  toast->setGeometry(x, y, size.width(), size.height());
  toast->raise();
  toast->show();
  AnnounceAlert(toast);
  // The toast owns its timer, so it ends with the toast whichever goes first.
  auto* expiry = new QTimer(toast);
  expiry->setSingleShot(true);
  QObject::connect(expiry, &QTimer::timeout, toast, [toast] {
    toast->hide();
    toast->deleteLater();
  });
  expiry->start(kToastDuration);
}

}  // namespace

void ShowToast(const QString& msg, QWidget* window) {
  QPointer<QWidget> target(window);
  core::RunOnUi([msg = DisplayText(msg), target] {
    if (target) showOnUi(msg, target);
  });
}

}  // namespace mirolt::components
