/*
 * Builds the settings that glass surfaces share, with or without a photograph, and derives
 * variants from them. A variant is a new object with one field replaced, so holders of the
 * original see no change. The blurred photograph is either made up front or taken from a worker's
 * future when first needed.
 */
#include "ui/glass_pane/config.h"

#include "config/appearance_fields.h"
#include "ui/glass_pane/blur.h"

namespace mirolt::glass {

const QImage& GlassPaneConfig::BlurredPhoto() const {
  // An image already in PreBlurred avoids the wait. Otherwise get() blocks, rethrows an exception
  // stored by the worker, and returns a reference into the future's shared state, which must
  // outlive its use.
  if (PreBlurred.isNull() && PendingPreBlurred.valid()) return PendingPreBlurred.get();
  return PreBlurred;
}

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
  // A null or empty photograph leaves PreBlurred null, and BlurredPhoto() then returns a null
  // image.
  if (!bgSrc.isNull() && bgSrc.width() > 0 && bgSrc.height() > 0) {
    cfg->PreBlurred = PreBlurImage(bgSrc, sigma);
  }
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
  // The settings' own defaults, as a photograph would have them.
  using config::AppearanceFieldOf;
  using config::AppearanceSettings;
  cfg->BlurSigma = AppearanceFieldOf(&AppearanceSettings::AeroBlur).Default;
  // TintColor stays unset, so this alpha shows no tint until WithCustomTint supplies a colour.
  cfg->TintAlpha = AppearanceFieldOf(&AppearanceSettings::AeroAlpha).Default;
  cfg->CornerRadius = static_cast<float>(AppearanceFieldOf(&AppearanceSettings::CornerRadius).Default);
  cfg->ButtonAlpha = AppearanceFieldOf(&AppearanceSettings::ButtonAlpha).Default;
  cfg->ButtonHoverAlpha = AppearanceFieldOf(&AppearanceSettings::ButtonHoverAlpha).Default;
  cfg->ButtonPressedAlpha = AppearanceFieldOf(&AppearanceSettings::ButtonPressedAlpha).Default;
  return cfg;
}

}  // namespace mirolt::glass
