#include "ui/components/card.h"

#include "ui/components/accessibility.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/text.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/layout/item_layout.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QEvent>

namespace mirolt::components {
namespace {

// The header lines: as the card is made, and in the tighter style of a refreshed card (a
// smaller subtitle in the secondary text colour). Header lines never hold the card wider than
// its page: the title ends in "…", the subtitle wraps.
QWidget* titleLine(const QString& title, bool refreshed, Selection selection) {
  if (!refreshed) return NewHeaderH2(title, QMarginsF(0, 8, 8, 8), Overflow::Elide);
  return NewHeaderH2(title, QMarginsF(4, 8, 4, 0), Overflow::Elide, selection);
}

QWidget* subtitleLine(const QString& subtitle, bool refreshed, Selection selection) {
  if (!refreshed) return NewHeaderH2(subtitle, QMarginsF(8, 0, 8, 8), Overflow::Wrap);
  return NewSubtitle(subtitle, QMarginsF(4, 4, 4, 4), Overflow::Wrap, selection);
}

}  // namespace

Card::Card(const QString& title, const QString& subtitle, QWidget* content,
           glass::GlassPaneConfigPtr gpc, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_title(title),
      m_subtitle(subtitle),
      m_content(content),
      m_onBack(std::move(onBack)),
      m_gpc(gpc ? std::move(gpc) : glass::EmptyGlassPaneConfig()),
      m_frame(m_gpc, kCardBorderWidth, this),
      m_titleText(titleLine(m_title, false, Selection::Off)),
      m_subtitleText(subtitleLine(m_subtitle, false, Selection::Off)) {
  EnsureComponentAccessibility();
  m_frame.SetBorderColor(theme::ThemeColor(this, theme::ColorNameShadow));
  m_titleText->setParent(this);
  m_subtitleText->setParent(this);
  if (m_onBack) {
    m_backBtn = NewAeroButtonWithIcon(QString(), theme::ThemeIcon(this, theme::IconNameArrowBack),
                                      m_gpc, m_onBack, this);
    m_backBtn->setAccessibleName(QStringLiteral("Back"));
    m_backNavigation.emplace(this, m_onBack);
  }
  if (m_content) m_content->setParent(this);
  restack();
}

Card* NewCard(const QString& title, const QString& subtitle, QWidget* content,
              glass::GlassPaneConfigPtr gpc, std::function<void()> onBack, QWidget* parent) {
  return new Card(title, subtitle, content, std::move(gpc), std::move(onBack), parent);
}

QList<QWidget*> Card::Objects() const {
  QList<QWidget*> objects{m_frame.Glass(), m_frame.Border()};
  if (m_backBtn) objects << m_backBtn;
  if (!m_title.isEmpty()) objects << m_titleText;
  if (!m_subtitle.isEmpty()) objects << m_subtitleText;
  if (m_content) objects << m_content.data();
  return objects;
}

// Shows exactly the parts Objects() lists, stacked in its order.
void Card::restack() {
  m_titleText->setVisible(!m_title.isEmpty());
  m_subtitleText->setVisible(!m_subtitle.isEmpty());
  for (QWidget* object : Objects()) {
    object->raise();
    object->show();
  }
}

CardParts Card::parts() const {
  CardParts p;
  p.hasTitle = !m_title.isEmpty();
  p.title = layout::MinSizeOf(m_titleText);
  p.hasSubtitle = !m_subtitle.isEmpty();
  p.subtitle = layout::MinSizeOf(m_subtitleText);
  p.hasBackButton = m_backBtn != nullptr;
  if (m_backBtn) p.backButton = layout::MinSizeOf(m_backBtn);
  p.hasContent = !m_content.isNull();
  if (m_content) p.content = layout::MinSizeOf(m_content);
  return p;
}

QSize Card::minimumSizeHint() const { return ComputeCardGeometry(parts(), size()).minSize; }

void Card::layoutChildren() {
  m_frame.Place(rect());

  const CardGeometry g = ComputeCardGeometry(parts(), size());
  if (m_backBtn && m_backBtn->geometry() != g.backButton) m_backBtn->setGeometry(g.backButton);
  if (!m_title.isEmpty()) m_titleText->setGeometry(g.title);
  if (!m_subtitle.isEmpty()) m_subtitleText->setGeometry(g.subtitle);
  if (m_content) m_content->setGeometry(g.content);
}

// Replaced parts are deleted later: one may be running the handler that led here.
void Card::replaceHeader(QWidget*& slot, QWidget* header) {
  slot->hide();
  slot->deleteLater();
  slot = header;
  slot->setParent(this);
}

void Card::Refresh() {
  m_refreshed = true;
  // The header made with the card is replaced by its refreshed style.
  makeHeaders();
  m_frame.SetBorderColor(theme::ThemeColor(this, theme::ColorNameShadow));
  m_frame.Refresh();
  if (!m_title.isEmpty()) m_titleText->update();
  if (!m_subtitle.isEmpty()) m_subtitleText->update();
  if (m_backBtn) m_backBtn->Refresh();
  if (m_content) m_content->update();

  restack();
  updateGeometry();
  // Place the new header and content now rather than leave them at their default place until
  // the next resize.
  layoutChildren();
}

void Card::makeHeaders() {
  replaceHeader(m_titleText, titleLine(m_title, m_refreshed, m_headerSelection));
  replaceHeader(m_subtitleText, subtitleLine(m_subtitle, m_refreshed, m_headerSelection));
}

void Card::SetHeader(const QString& title, const QString& subtitle) {
  if (m_title == title && m_subtitle == subtitle) return;
  m_title = title;
  m_subtitle = subtitle;
  makeHeaders();
  restack();
  updateGeometry();
  layoutChildren();
}

void Card::SetHeaderSelection(Selection selection) {
  if (m_headerSelection == selection) return;
  m_headerSelection = selection;
  if (m_refreshed) Refresh();
}

void Card::RefreshGlass() { m_frame.Glass()->RefreshPosition(); }

void Card::SetAndRefreshContent(QWidget* content) {
  if (m_content != content) {
    if (m_content) {
      m_content->hide();
      m_content->deleteLater();
    }
    m_content = content;
    if (m_content) m_content->setParent(this);
  }
  Refresh();
}

bool Card::event(QEvent* event) {
  // A part changed its minimum size: ours may change too, and the parts need placing again.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    layoutChildren();
  }
  return QWidget::event(event);
}

void Card::resizeEvent(QResizeEvent*) { layoutChildren(); }

void Card::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_refreshed) Refresh();
}

}  // namespace mirolt::components
