/*
 * Shows a section label in capitals through one child text object. Refresh hands the child its
 * text, colour and size, and the size hint reads the size back from it, so a new theme text size
 * counts only after Refresh.
 */
#include "ui/sidebar/sidebar_header.h"

#include "ui/canvas/text_object.h"
#include "ui/theme/theme.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace mirolt::sidebar {

SidebarHeader::SidebarHeader(const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_text(new canvas::TextObject(QString(), Qt::black, this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_text->SetTextStyle(theme::TextStyle{.bold = true});
  Refresh();
}

void SidebarHeader::Refresh() {
  m_text->SetText(m_label.toUpper());
  m_text->SetColor(theme::ThemeColor(this, theme::ColorNameForeground2));
  m_text->SetTextSize(kTextScale * theme::ThemeSize(this, theme::SizeNameText));
  m_text->Refresh();
}

QSize SidebarHeader::minimumSizeHint() const {
  // The width is measured on the label as given, in the header's own font.
  QFont font = theme::ThemeFont(this, m_text->Style());
  // QFont needs a pixel size above zero, hence the floor of 1. A theme size of 14 gives 10.5,
  // rounded to 11.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(m_text->TextSize()))));
  const qreal labelWidth = QFontMetricsF(font).horizontalAdvance(m_label);
  return {kExtraWidth + static_cast<int>(std::ceil(labelWidth)),
          m_text->minimumSizeHint().height() + kExtraHeight};
}

void SidebarHeader::resizeEvent(QResizeEvent*) {
  // A header narrower than kExtraWidth gives the text width 0, not a negative one.
  m_text->setGeometry(kTextX, kTextY, std::max(0, width() - kExtraWidth),
                      m_text->minimumSizeHint().height());
}

}  // namespace mirolt::sidebar
