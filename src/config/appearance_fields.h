#pragma once

#include "config/configuration.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace mirolt::config {

// One numeric appearance setting, described once: the file reader and writer, the setter with
// its log line, the settings form and the glass defaults all read it from here.
struct AppearanceField {
  using Member = std::variant<double AppearanceSettings::*, float AppearanceSettings::*,
                              uint32_t AppearanceSettings::*>;

  std::string_view Key;        // TOML key under [Appearance] and the field's name in log lines
  std::string_view Label;      // the settings form's row caption
  double Min, Max, Step;       // accepted range (compared in the field's own type) and form step
  std::string_view RangeText;  // the range as the rejection line words it
  double Default;              // stored for a rejected value while a background photograph shows
  double DefaultWithoutPhoto;  // stored instead when there is no photograph to see through
  int Decimals;                // decimals the form shows
  // The out-of-range value a reset passes through the setter, which then stores the default.
  double ResetValue;
  Member Field;

  // The field's value in `a`, widened to a double.
  double Get(const AppearanceSettings& a) const {
    return std::visit([&a](auto member) { return static_cast<double>(a.*member); }, Field);
  }

  // Stores `value` in `a` in the field's own type: narrowed to a 32-bit float, or truncated
  // toward zero to a whole number.
  void Set(AppearanceSettings& a, double value) const {
    std::visit([&](auto member) { a.*member = static_cast<std::remove_reference_t<decltype(a.*member)>>(value); },
               Field);
  }

  // Whether the value in `a` lies within the range; NaN never does.
  bool Accepts(const AppearanceSettings& a) const {
    return std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(a.*member)>;
          const T value = a.*member;
          return value >= static_cast<T>(Min) && value <= static_cast<T>(Max);
        },
        Field);
  }

  // The value in `a` as the rejection line prints it: six decimals, or a whole number.
  std::string ValueText(const AppearanceSettings& a) const {
    return std::visit(
        [&a](auto member) {
          const auto value = a.*member;
          if constexpr (std::is_integral_v<decltype(value)>) {
            return fmt::format("{}", value);
          } else {
            return fmt::format("{:f}", value);
          }
        },
        Field);
  }

  // "<Key> must be between <range>, currently: <value>".
  std::string RejectionLine(const AppearanceSettings& a) const {
    return fmt::format("{} must be between {}, currently: {}", Key, RangeText, ValueText(a));
  }
};

// In the order of the file and of the settings form.
inline const std::array<AppearanceField, 8> kAppearanceFields{{
    {"BackgroundImageAlpha", "Background transparency", 0.1, 1, 0.1, "0.1 and 1.0", 0.5, 0.5, 1, 0,
     &AppearanceSettings::BackgroundImageAlpha},
    {"AeroBlur", "Glass blur", 1, 100, 1, "1 and 100", 20, 20, 0, 101, &AppearanceSettings::AeroBlur},
    {"AeroAlpha", "Glass tint", 0.1, 1, 0.1, "0.1 and 1.0", 0.8, 1, 1, 1.1, &AppearanceSettings::AeroAlpha},
    {"CornerRadius", "Corner radius", 1, 100, 1, "1 and 100", 16, 16, 0, 0, &AppearanceSettings::CornerRadius},
    {"ButtonAlpha", "Button tint", 0.1, 1, 0.1, "0.1 and 1.0", 0.9, 1, 1, 0, &AppearanceSettings::ButtonAlpha},
    {"ButtonHoverAlpha", "Hovered button tint", 0.1, 1, 0.1, "0.1 and 1.0", 0.8, 1, 1, 0,
     &AppearanceSettings::ButtonHoverAlpha},
    {"ButtonPressedAlpha", "Pressed button tint", 0.1, 1, 0.1, "0.1 and 1.0", 0.9, 1, 1, 0,
     &AppearanceSettings::ButtonPressedAlpha},
    {"Scale", "Scale", 0.5, 2, 0.1, "0.5 and 2", 1, 1, 1, 0, &AppearanceSettings::Scale},
}};

// The description of the field `member` points at; every numeric appearance field has one.
template <typename T>
const AppearanceField& AppearanceFieldOf(T AppearanceSettings::* member) {
  for (const AppearanceField& field : kAppearanceFields) {
    if (field.Field == AppearanceField::Member(member)) return field;
  }
  std::terminate();  // every numeric field is listed above
}

}  // namespace mirolt::config
