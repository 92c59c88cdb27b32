#include "config/configuration.h"

#include "config/text_checks.h"
#include "config/toml_reader.h"
#include "core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

// The value rules of the appearance and private fields. A setter keeps an acceptable value
// and otherwise logs one line naming the field, its range and the rejected value, and stores
// the default. The 32-bit fields compare against 32-bit bounds. NaN fails every range.

namespace mirolt::config {
namespace {

constexpr double kBackgroundAlphaMin = 0.1, kBackgroundAlphaMax = 1, kBackgroundAlphaDefault = 0.5;
constexpr uint32_t kAeroBlurMin = 1, kAeroBlurMax = 100, kAeroBlurDefault = 20;
constexpr float kAlphaMin = 0.1f, kAlphaMax = 1;
constexpr float kAeroAlphaDefault = 0.8f;
constexpr float kCornerRadiusMin = 1, kCornerRadiusMax = 100, kCornerRadiusDefault = 16;
constexpr float kButtonAlphaDefault = 0.9f;
constexpr float kButtonHoverAlphaDefault = 0.8f;
constexpr float kButtonPressedAlphaDefault = 0.9f;
constexpr float kScaleMin = 0.5f, kScaleMax = 2, kScaleDefault = 1;
constexpr float kOpaqueAlpha = 1;  // glass alphas without a background image to show through
constexpr const char* kThemeVariantDefault = "auto";
constexpr uint32_t kMaxDownloadMBMin = 1, kMaxDownloadMBMax = 1 << 20;

template <typename T>
bool inRange(T value, T low, T high) {
  return value >= low && value <= high;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void Configuration::applySetters(const DecodeReport& read) {
  auto from = [&read](std::string_view key) {
    return read.WasRead(fmt::format("Appearance.{}", key)) ? Rejection::Log : Rejection::Quiet;
  };
  setThemeVariant(Appearance.ThemeVariant, from("ThemeVariant"));
  setBackgroundImageAlpha(Appearance.BackgroundImageAlpha, from("BackgroundImageAlpha"));
  setAeroBlur(Appearance.AeroBlur, from("AeroBlur"));
  setAeroAlpha(Appearance.AeroAlpha, from("AeroAlpha"));
  setCornerRadius(Appearance.CornerRadius, from("CornerRadius"));
  setButtonAlpha(Appearance.ButtonAlpha, from("ButtonAlpha"));
  setButtonHoverAlpha(Appearance.ButtonHoverAlpha, from("ButtonHoverAlpha"));
  setButtonPressedAlpha(Appearance.ButtonPressedAlpha, from("ButtonPressedAlpha"));
  setScale(Appearance.Scale, from("Scale"));
  setMaxDownloadMB(Workspace.MaxDownloadMB,
                   read.WasRead("Workspace.MaxDownloadMB") ? Rejection::Log : Rejection::Quiet);
  setPrivateUserID(Private.UserID);
}

void Configuration::ResetAppearance() { resetAppearance(Rejection::Log); }

AppearanceSettings Configuration::DefaultAppearance() const {
  Configuration defaults = *this;
  defaults.resetAppearance(Rejection::Quiet);
  return defaults.Appearance;
}

void Configuration::resetAppearance(Rejection rejection) {
  // Every value is outside its range, so each setter stores its default.
  setThemeVariant("", rejection);
  setBackgroundImageAlpha(0, rejection);
  setAeroBlur(kAeroBlurMax + 1, rejection);
  setAeroAlpha(1.1f, rejection);
  setCornerRadius(0, rejection);
  setButtonAlpha(0, rejection);
  setButtonHoverAlpha(0, rejection);
  setButtonPressedAlpha(0, rejection);
  setScale(0, rejection);
}

void Configuration::setThemeVariant(const std::string& value, Rejection rejection) {
  std::string lower = lowerCase(value);
  if (lower == "light" || lower == "dark" || lower == "auto") {
    Appearance.ThemeVariant = lower;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("ThemeVariant invalid, currently: {}", core::Escape(value));
  }
  Appearance.ThemeVariant = kThemeVariantDefault;
}

void Configuration::setBackgroundImageAlpha(double value, Rejection rejection) {
  if (inRange(value, kBackgroundAlphaMin, kBackgroundAlphaMax)) {
    Appearance.BackgroundImageAlpha = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("BackgroundImageAlpha must be between 0.1 and 1.0, currently: {:f}", value);
  }
  Appearance.BackgroundImageAlpha = kBackgroundAlphaDefault;
}

void Configuration::setAeroBlur(uint32_t value, Rejection rejection) {
  if (inRange(value, kAeroBlurMin, kAeroBlurMax)) {
    Appearance.AeroBlur = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("AeroBlur must be between 1 and 100, currently: {}", value);
  }
  Appearance.AeroBlur = kAeroBlurDefault;
}

void Configuration::setAeroAlpha(float value, Rejection rejection) {
  if (inRange(value, kAlphaMin, kAlphaMax)) {
    Appearance.AeroAlpha = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("AeroAlpha must be between 0.1 and 1.0, currently: {:f}", value);
  }
  Appearance.AeroAlpha = hasBackgroundImage() ? kAeroAlphaDefault : kOpaqueAlpha;
}

void Configuration::setCornerRadius(float value, Rejection rejection) {
  if (inRange(value, kCornerRadiusMin, kCornerRadiusMax)) {
    Appearance.CornerRadius = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("CornerRadius must be between 1 and 100, currently: {:f}", value);
  }
  Appearance.CornerRadius = kCornerRadiusDefault;
}

void Configuration::setButtonAlpha(float value, Rejection rejection) {
  if (inRange(value, kAlphaMin, kAlphaMax)) {
    Appearance.ButtonAlpha = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("ButtonAlpha must be between 0.1 and 1.0, currently: {:f}", value);
  }
  Appearance.ButtonAlpha = hasBackgroundImage() ? kButtonAlphaDefault : kOpaqueAlpha;
}

void Configuration::setButtonHoverAlpha(float value, Rejection rejection) {
  if (inRange(value, kAlphaMin, kAlphaMax)) {
    Appearance.ButtonHoverAlpha = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("ButtonHoverAlpha must be between 0.1 and 1.0, currently: {:f}", value);
  }
  Appearance.ButtonHoverAlpha = hasBackgroundImage() ? kButtonHoverAlphaDefault : kOpaqueAlpha;
}

void Configuration::setButtonPressedAlpha(float value, Rejection rejection) {
  if (inRange(value, kAlphaMin, kAlphaMax)) {
    Appearance.ButtonPressedAlpha = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("ButtonPressedAlpha must be between 0.1 and 1.0, currently: {:f}", value);
  }
  Appearance.ButtonPressedAlpha = hasBackgroundImage() ? kButtonPressedAlphaDefault : kOpaqueAlpha;
}

void Configuration::setScale(float value, Rejection rejection) {
  if (inRange(value, kScaleMin, kScaleMax)) {
    Appearance.Scale = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("Scale must be between 0.5 and 2, currently: {:f}", value);
  }
  Appearance.Scale = kScaleDefault;
}

void Configuration::setMaxDownloadMB(uint32_t value, Rejection rejection) {
  if (inRange(value, kMaxDownloadMBMin, kMaxDownloadMBMax)) {
    Workspace.MaxDownloadMB = value;
    return;
  }
  if (rejection == Rejection::Log) {
    core::Logf("MaxDownloadMB must be between 1 and 1048576, currently: {}", value);
  }
  Workspace.MaxDownloadMB = kMaxDownloadMBDefault;
}

void Configuration::setPrivateUserID(const std::string& value) {
  // The key is a secret: the lines say what is wrong with it, never what it is.
  if (value.empty()) {
    core::Log("WARN: UserID not set");
  } else if (ParsesAsUUID(value)) {
    Private.UserID = value;
  } else {
    core::Log("WARN: UserID is not a valid UUID");
  }
}

}  // namespace mirolt::config
