#pragma once

#include "ui/components/focus_ring.h"
#include "ui/components/keyboard_focus.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace mirolt::components {

// Whether `url` may be handed to the system's browser: an http or https address with a host.
// Other schemes (file:, javascript:, a program's own handler) are never opened from a record.
bool IsWebAddress(const QUrl& url);

// A web address as a link: one line in the theme's "hyperlink" colour, underlined, cut short with
// "…" (the whole address as its tooltip) when narrow. A click, or Enter, Return or Space once Tab
// has reached it, opens the address in the browser. Text that is not a web address shows as plain
// text and opens nothing. Its context menu copies the address.
class LinkLabel : public QWidget {
 public:
  explicit LinkLabel(const QString& address, QWidget* parent = nullptr);

  const QString& Address() const { return m_address; }
  // Shows another address, as an information card refilled for another album does.
  void SetAddress(const QString& address);
  bool IsLink() const { return m_isLink; }

  // Opens the address; replaced in tests. By default the system's URL handler.
  std::function<void(const QUrl&)> Open;
  // What a click or an activation key does.
  void Activate();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateToolTip();
  QFont font() const;
  QMargins padding() const;

  QString m_address;
  bool m_isLink = false;
  LazyFocusRing m_focusRing;
  KeyboardFocus m_keyboardFocus;
};

}  // namespace mirolt::components
