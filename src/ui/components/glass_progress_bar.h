#pragma once

#include <QWidget>

namespace mirolt::canvas {
class Animation;
}

namespace mirolt::components {

inline constexpr int kGlassProgressBarHeight = 6;
inline constexpr int kGlassProgressBarMinWidth = 48;

// A slim progress bar that sits on glass: a translucent rounded track and, in the theme's
// "primary" colour, the part done from the left. When the amount is unknown a short segment
// sweeps across the track, over and over, for as long as the bar is shown.
class GlassProgressBar : public QWidget {
 public:
  static constexpr double kUnknown = -1;

  explicit GlassProgressBar(QWidget* parent = nullptr);

  // The part done, 0…1 (clamped), or kUnknown.
  void SetFraction(double fraction);
  double Fraction() const { return m_fraction; }
  bool Indeterminate() const { return m_fraction < 0; }
  bool Sweeping() const;

  // The filled part in the bar's coordinates (empty when nothing is done).
  QRectF FillRect() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updateSweep();

  double m_fraction = 0;
  double m_sweep = 0;  // where the unknown-amount segment is, 0…1 across the track
  canvas::Animation* m_sweepAnimation;
};

}  // namespace mirolt::components
