/*
 * Paints a rounded track with either a fill proportional to the fraction or, for an unknown
 * amount, a moving segment. The animation writes its progress to m_sweep and asks for a repaint,
 * and FillRect turns that into the rectangle to paint. Changes of fraction, showing, hiding and
 * the end of a pass all go through updateSweep, which alone starts or stops the animation.
 */
#include "ui/components/glass_progress_bar.h"

#include "ui/canvas/animation.h"
#include "ui/theme/color_alpha.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace mirolt::components {
namespace {

constexpr std::chrono::milliseconds kSweepDuration{1400};
// The unknown-amount segment's share of the track.
constexpr double kSweepWidth = 0.3;
constexpr float kTrackAlpha = 0.25f;

QPainterPath pill(const QRectF& rect) {
  QPainterPath path;
  const qreal radius = rect.height() / 2;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

}  // namespace

GlassProgressBar::GlassProgressBar(QWidget* parent)
    : QWidget(parent),
      m_sweepAnimation(new canvas::Animation(
          kSweepDuration,
          [this](double progress) {
            m_sweep = progress;
            update();
          },
          this)) {
  // The sweep starts again from the left for as long as it is wanted.
  m_sweepAnimation->SetOnFinished([this] { updateSweep(); });
}

void GlassProgressBar::SetFraction(double fraction) {
  // Any negative value becomes kUnknown, so -0.2 is stored as -1, while 1.7 is clamped to 1.
  const double value = fraction < 0 ? kUnknown : std::clamp(fraction, 0.0, 1.0);
  if (m_fraction == value) return;
  m_fraction = value;
  updateSweep();
  update();
}

bool GlassProgressBar::Sweeping() const { return m_sweepAnimation->IsRunning(); }

QRectF GlassProgressBar::FillRect() const {
  const QRectF track(rect());
  if (!Indeterminate()) return QRectF(track.topLeft(), QSizeF(track.width() * m_fraction, track.height()));
  // The segment enters from the left edge and leaves past the right one.
  const qreal width = track.width() * kSweepWidth;
  // On a track 200 wide the segment is 60 wide: its left edge is at -60 when m_sweep is 0, at 70
  // when it is 0.5 and at 200 when it is 1, so both ends of a pass are out of sight.
  const qreal left = -width + (track.width() + width) * m_sweep;
  return QRectF(left, track.top(), width, track.height()).intersected(track);
}

QSize GlassProgressBar::minimumSizeHint() const { return {kGlassProgressBarMinWidth, kGlassProgressBarHeight}; }

QSize GlassProgressBar::sizeHint() const { return minimumSizeHint(); }

void GlassProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath track = pill(QRectF(rect()));
  painter.fillPath(track, theme::ColorWithAlpha(theme::ThemeColor(this, theme::ColorNameForeground), kTrackAlpha));
  const QRectF fill = FillRect();
  if (fill.isEmpty()) return;
  // A fill narrower than the bar's height has tighter corners than the track, and without the clip
  // they would stick out past its rounded end.
  painter.setClipPath(track);
  painter.fillPath(pill(fill), theme::ThemeColor(this, theme::ColorNamePrimary));
}

void GlassProgressBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateSweep();
}

void GlassProgressBar::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  updateSweep();
}

// Can be called at any time: a running sweep that is still wanted goes on undisturbed instead of
// jumping back to the left, and a hidden bar runs no animation.
void GlassProgressBar::updateSweep() {
  const bool wanted = Indeterminate() && isVisible();
  if (wanted && !m_sweepAnimation->IsRunning()) m_sweepAnimation->Start();
  if (!wanted && m_sweepAnimation->IsRunning()) m_sweepAnimation->Stop();
}

}  // namespace mirolt::components
