#pragma once

#include <QPointer>
#include <QWidget>

namespace mirolt::components {

// Width of the outline, in units (the interface scale applies, like every unit).
inline constexpr float kFocusRingWidth = 2;

// The outline that marks the control holding keyboard focus: a rounded line in the theme's
// "focus" colour (made opaque, so it reads on any glass) running along the inside of its owner's
// edge with the owner's corner radius. It covers its owner, follows its size, takes no pointer
// events and sits above the owner's other children while shown.
class FocusRing : public QWidget {
  Q_OBJECT

 public:
  FocusRing(QWidget* owner, float cornerRadius);

  // The colour the ring is drawn in for `widget`'s theme.
  static QColor RingColor(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  float m_radius;
};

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
