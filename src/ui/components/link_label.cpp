/*
 * Shows one line of text that acts as a link when it parses as a web address. SetAddress settles
 * that question and stores the answer in m_isLink, which then drives the font, colour, cursor,
 * focus policy and activation. A left click and an activation key both end in Activate, which
 * hands the URL to the replaceable Open.
 */
#include "ui/components/link_label.h"

#include "core/log.h"
#include "ui/components/copy_menu.h"
#include "ui/components/display_text.h"
#include "ui/components/focus_ring.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace mirolt::components {
namespace {

constexpr float kLinkRingRadius = 4;

}  // namespace

// A bare host name fails because it has no scheme, and "http:" with nothing after it fails for
// want of a host.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// The focus callback uses m_focusRing, so the ring must stay declared before m_keyboardFocus.
LinkLabel::LinkLabel(const QString& address, QWidget* parent)
    : QWidget(parent),
      Open([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      m_focusRing(this, kLinkRingRadius),
      m_keyboardFocus(this, [this](bool visible) { m_focusRing.SetShown(visible); }) {
  AddCopyMenu(this, [this] {
    return m_address.isEmpty() ? std::vector<CopyEntry>{} : std::vector<CopyEntry>{{"Copy", m_address}};
  });
  SetAddress(address);
}

void LinkLabel::SetAddress(const QString& address) {
  m_address = DisplayText(address);
  // Strict parsing rejects malformed text instead of repairing it. The DisplayText result is what
  // gets tested, shown, copied and opened, so these agree.
  m_isLink = IsWebAddress(QUrl(m_address, QUrl::StrictMode));
  if (m_isLink) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  setFocusPolicy(m_isLink ? Qt::TabFocus : Qt::NoFocus);
  // Needs the new m_isLink, because font() underlines links and the text is measured with it.
  updateToolTip();
  update();
}

void LinkLabel::updateToolTip() {
  // Text 300 pixels wide in a 200-pixel inner width gets a tooltip; at 300 or more the tooltip is
  // cleared.
  const QRect inner = rect().marginsRemoved(padding());
  setToolTip(QFontMetricsF(font()).horizontalAdvance(m_address) > inner.width() ? m_address : QString());
}

void LinkLabel::Activate() {
  if (!m_isLink) return;
  core::Logf("LinkLabel: opening {}", core::Escape(m_address.toStdString()));
  if (Open) Open(QUrl(m_address, QUrl::StrictMode));
}

QFont LinkLabel::font() const {
  QFont font = theme::ThemeFont(this, {.underline = m_isLink});
  // Qt rejects pixel sizes below 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(theme::ThemeSize(this, theme::SizeNameText)))));
  return font;
}

QMargins LinkLabel::padding() const { return TextLabel::TextPadding(this); }

// Asks for no width of its own, as an eliding label does: a long address never widens the page.
QSize LinkLabel::minimumSizeHint() const { return TextLabel::PlainMinSize(QStringLiteral("…"), this); }

QSize LinkLabel::sizeHint() const { return minimumSizeHint(); }

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if (m_isLink && IsActivationKey(*event)) {
    Activate();
    // Skipping the base handler keeps the key accepted; other keys reach it and pass on to the
    // parent.
    return;
  }
  QWidget::keyPressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The pressed widget also receives a release made outside it, so dragging off the label before
  // letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Activate();
  QWidget::mouseReleaseEvent(event);
}

void LinkLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateToolTip();
}

void LinkLabel::paintEvent(QPaintEvent*) {
  if (m_address.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(theme::ThemeColor(this, m_isLink ? theme::ColorNameHyperlink : theme::ColorNameForeground));
  const QRect inner = rect().marginsRemoved(padding());
  const QString shown = QFontMetricsF(painter.font()).elidedText(m_address, Qt::ElideRight, inner.width());
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

}  // namespace mirolt::components
