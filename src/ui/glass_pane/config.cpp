#include "ui/glass_pane/config.h"

#include "ui/glass_pane/blur.h"

namespace mirolt::glass {

namespace {

constexpr double kEmptyBlurSigma = 20;
constexpr double kEmptyTintAlpha = 0.8;
constexpr float kEmptyCornerRadius = 16;
constexpr double kEmptyButtonAlpha = 0.9;
constexpr double kEmptyButtonHoverAlpha = 0.8;
constexpr double kEmptyButtonPressedAlpha = 0.9;

}  // namespace

GlassPaneConfigPtr GlassPaneConfig::WithNoCornerRadius() const {
  auto copy = std::make_shared<GlassPaneConfig>(*this);
  copy->CornerRadius = 0;
  return copy;
}

GlassPaneConfigPtr GlassPaneConfig::WithCustomTint(std::optional<QColor> tint) const {
  auto copy = std::make_shared<GlassPaneConfig>(*this);
  copy->TintColor = tint;
  return copy;
}

GlassPaneConfigPtr NewGlassPaneConfig(const QImage& bgSrc, QWidget* bgWidget, uint32_t blurRadius,
                                      float tintAlpha, std::optional<QColor> tintColor, float cornerRadius,
                                      float buttonAlpha, float buttonHoverAlpha, float buttonPressedAlpha) {
  auto cfg = std::make_shared<GlassPaneConfig>();
  const double sigma = static_cast<double>(blurRadius);
  if (!bgSrc.isNull() && bgSrc.width() > 0 && bgSrc.height() > 0) {
    cfg->PreBlurred = PreBlurImage(bgSrc, sigma);
  }
  cfg->Background = bgSrc;
  cfg->BackgroundCanvas = bgWidget;
  cfg->BlurSigma = sigma;
  cfg->TintColor = tintColor;
  cfg->TintAlpha = tintAlpha;
  cfg->CornerRadius = cornerRadius;
  cfg->ButtonAlpha = buttonAlpha;
  cfg->ButtonHoverAlpha = buttonHoverAlpha;
  cfg->ButtonPressedAlpha = buttonPressedAlpha;
  return cfg;
}

GlassPaneConfigPtr EmptyGlassPaneConfig() {
  auto cfg = std::make_shared<GlassPaneConfig>();
  cfg->BlurSigma = kEmptyBlurSigma;
  cfg->TintAlpha = kEmptyTintAlpha;
  cfg->CornerRadius = kEmptyCornerRadius;
  cfg->ButtonAlpha = kEmptyButtonAlpha;
  cfg->ButtonHoverAlpha = kEmptyButtonHoverAlpha;
  cfg->ButtonPressedAlpha = kEmptyButtonPressedAlpha;
  return cfg;
}

}  // namespace mirolt::glass
