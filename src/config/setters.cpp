#include "config/configuration.h"

#include "config/appearance_fields.h"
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
  for (const AppearanceField& field : kAppearanceFields) setAppearanceNumber(field, from(field.Key));
  setMaxDownloadMB(Workspace.MaxDownloadMB,
                   read.WasRead("Workspace.MaxDownloadMB") ? Rejection::Log : Rejection::Quiet);
  setPrivateUserID(Private.UserID);
}

void Configuration::ResetAppearance() {
  // The out-of-range values a reset passes through the setters are its own, not the user's:
  // no range line names them, one line says what happened.
  resetAppearance(Rejection::Quiet);
  core::Log("Config: appearance reset to the defaults");
}

AppearanceSettings Configuration::DefaultAppearance() const {
  Configuration defaults = *this;
  defaults.resetAppearance(Rejection::Quiet);
  return defaults.Appearance;
}

void Configuration::resetAppearance(Rejection rejection) {
  // Every value is put outside its range, so each setter stores its default.
  setThemeVariant("", rejection);
  for (const AppearanceField& field : kAppearanceFields) {
    field.Set(Appearance, field.ResetValue);
    setAppearanceNumber(field, rejection);
  }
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

void Configuration::setAppearanceNumber(const AppearanceField& field, Rejection rejection) {
  if (field.Accepts(Appearance)) return;
  if (rejection == Rejection::Log) core::Log(field.RejectionLine(Appearance));
  field.Set(Appearance, HasBackgroundImage() ? field.Default : field.DefaultWithoutPhoto);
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
