#pragma once

#include <QPointer>
#include <QWidget>

class QPainter;

namespace mirolt::components {

// Width of the outline's outer line and of the contrasting line inside it, in units (the
// interface scale applies, like every unit).
inline constexpr float kFocusRingWidth = 2;
inline constexpr float kFocusRingHaloWidth = 1.5f;
// Corner radius of the ring around an entry, a select or a check box: the entries' own radius.
inline constexpr float kStockControlRingRadius = 5;

// The outline that marks the control holding keyboard focus: two rounded lines running along the
// inside of its owner's edge with the owner's corner radius, the outer one in the theme's "focus"
// colour (made opaque) and, inside it, one in black or white, whichever differs more from it.
// Whatever lies beneath (a pale cover, a dark one, a cover in the focus colour itself), one of
// the two lines stands out. It covers its owner, follows its size, takes no pointer events and
// sits above the owner's other children while shown.
class FocusRing : public QWidget {
  Q_OBJECT

 public:
  FocusRing(QWidget* owner, float cornerRadius);

  // The colours of the outer and the inner line for `widget`'s theme.
  static QColor RingColor(const QWidget* widget);
  static QColor HaloColor(const QWidget* widget);
  // Paints the two lines along the inside of `rect`, as a ring does over its owner.
  static void Paint(QPainter& painter, const QRectF& rect, float cornerRadius, const QWidget* context);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  float m_radius;
};

// Gives a stock control (an entry, a select, a check box) the ring the program's own controls
// draw, shown while it holds focus that came from the keyboard. The ring lives as long as the
// control.
void AddKeyboardFocusRing(QWidget* control, float cornerRadius = kStockControlRingRadius);

// The focus ring of one control, made on first need (most controls never get keyboard focus, so
// they never carry one). Keep it as a member of its owner.
class LazyFocusRing {
 public:
  LazyFocusRing(QWidget* owner, float cornerRadius) : m_owner(owner), m_radius(cornerRadius) {}

  // A shown ring is raised above the owner's children.
  void SetShown(bool shown);
  bool Shown() const { return m_ring && !m_ring->isHidden(); }

 private:
  QWidget* m_owner;
  float m_radius;
  QPointer<FocusRing> m_ring;
};

}  // namespace mirolt::components
