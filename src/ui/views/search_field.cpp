/*
 * Lays a search icon and a line edit over a glass pane that fills the widget. Text changes go on
 * to OnTextChanged, and an event filter on the entry offers the result keys to OnKey before the
 * entry sees them. No layout object is used: layoutChildren places the children on each resize.
 */
#include "ui/views/search_field.h"

#include "ui/components/focus_ring.h"
#include "ui/components/icon_object.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/theme/icons.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace mirolt::views {
namespace {

constexpr int kMinimumEntryWidth = 160;
constexpr int kPreferredEntryWidth = 320;

bool drivesResults(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape;
}

}  // namespace

// The glass has to be created first, because later siblings are stacked above earlier ones; the
// order of the members in the class decides this.
SearchField::SearchField(glass::GlassPaneConfigPtr gpc, QWidget* parent)
    : QWidget(parent),
      m_glass(new glass::GlassPane(std::move(gpc), this)),
      m_icon(new components::IconObject(theme::ThemeIcon(nullptr, theme::IconNameSearch), this)),
      m_entry(new QLineEdit(this)) {
  m_entry->setFrame(false);
  components::AddKeyboardFocusRing(m_entry);
  m_entry->setPlaceholderText(QStringLiteral("Search artists and albums"));
  m_entry->setAccessibleName(QStringLiteral("Search"));
  // The glass beneath is the field's background.
  m_entry->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
  m_entry->installEventFilter(this);
  setFocusProxy(m_entry);
  // The callback is looked up at each change, so it may be set after construction.
  connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (OnTextChanged) OnTextChanged(text);
  });
}

QString SearchField::Text() const { return m_entry->text(); }

void SearchField::Clear() { m_entry->clear(); }

void SearchField::FocusAndType(const QString& text) {
  m_entry->setFocus(Qt::ShortcutFocusReason);
  if (!text.isEmpty()) {
    // Drops any selection, which insert would otherwise replace: with "ab" selected, typing "c"
    // gives "abc".
    m_entry->end(false);
    m_entry->insert(text);
  }
}

QSize SearchField::minimumSizeHint() const {
  // The three paddings stand before the icon, between icon and entry, and after the entry: 24 + 18
  // + 160 = 202.
  return {kSearchFieldPadding * 3 + kSearchFieldIconSize + kMinimumEntryWidth, kSearchFieldHeight};
}

QSize SearchField::sizeHint() const {
  return {kSearchFieldPadding * 3 + kSearchFieldIconSize + kPreferredEntryWidth, kSearchFieldHeight};
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_entry && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps the key from the entry; when OnKey is unset or declines, the entry
    // handles it as usual.
    if (drivesResults(key->key()) && OnKey && OnKey(key->key())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SearchField::resizeEvent(QResizeEvent*) { layoutChildren(); }

void SearchField::layoutChildren() {
  m_glass->setGeometry(rect());
  const int iconY = (height() - kSearchFieldIconSize) / 2;
  m_icon->setGeometry(kSearchFieldPadding, iconY, kSearchFieldIconSize, kSearchFieldIconSize);
  const int entryX = kSearchFieldPadding * 2 + kSearchFieldIconSize;
  // The entry starts at 34, so the minimum width of 202 leaves it 202 - 34 - 8 = 160.
  m_entry->setGeometry(entryX, 0, width() - entryX - kSearchFieldPadding, height());
}

}  // namespace mirolt::views
