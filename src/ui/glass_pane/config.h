#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>

namespace mirolt::glass {

struct GlassPaneConfig;

// How the background widget fits the photograph into its area: stretched whole, or covering the
// area with the photograph's aspect ratio kept and the overflow cropped equally on both sides.
// Panes crop exactly the part of the photograph that shows behind them.
enum class BackgroundFill { Stretch, Cover };
using GlassPaneConfigPtr = std::shared_ptr<GlassPaneConfig>;

// What every glass surface draws: the window's background photograph, blurred once or per pane,
// the widget that shows it (whose window position and size in units tie pane positions to
// photograph pixels), the tint over the blur and the glass button opacities.
// Shared by pointer; copies made by the With* helpers share the same images and widget.
struct GlassPaneConfig {
  QImage Background;                   // photograph blurred per pane; null when absent or pre-blurred
  QPointer<QWidget> BackgroundCanvas;  // widget showing Background over its area
  BackgroundFill CanvasFill = BackgroundFill::Stretch;  // how BackgroundCanvas fits the photo
  QImage PreBlurred;                   // photograph blurred once with BlurSigma; null when absent
  // The same, still being made on a worker thread; used while PreBlurred is null. Copies share
  // it, so panes built before the blur is done draw it once it is.
  std::shared_future<QImage> PendingPreBlurred;
  double BlurSigma = 0;
  std::optional<QColor> TintColor;  // no tint layer when absent
  double TintAlpha = 0;             // 0 hides the tint layer
  float CornerRadius = 0;           // in device-independent units
  double ButtonAlpha = 0;
  double ButtonHoverAlpha = 0;
  double ButtonPressedAlpha = 0;

  // PreBlurred, or else the pending blur, waited for if it is not done yet; null when neither.
  const QImage& BlurredPhoto() const;

  // A shallow copy with square corners (always a new object).
  GlassPaneConfigPtr WithNoCornerRadius() const;
  // A shallow copy with another tint colour; std::nullopt hides the tint layer.
  GlassPaneConfigPtr WithCustomTint(std::optional<QColor> tint) const;
};

// Builds the shared configuration. Pre-blurs `bgSrc` with sigma `blurRadius` when it is non-empty
// (the costly step, done once at start) and keeps only the blurred form, so the full-size
// photograph can be freed. The float opacities are widened as given.
GlassPaneConfigPtr NewGlassPaneConfig(const QImage& bgSrc, QWidget* bgWidget, uint32_t blurRadius,
                                      float tintAlpha, std::optional<QColor> tintColor, float cornerRadius,
                                      float buttonAlpha, float buttonHoverAlpha, float buttonPressedAlpha);

// A configuration without background: panes made from it draw nothing but their owner's content.
GlassPaneConfigPtr EmptyGlassPaneConfig();

}  // namespace mirolt::glass
