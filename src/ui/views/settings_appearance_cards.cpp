// The Appearance and Background cards of the settings page.

#include "ui/views/settings_cards.h"

#include "assets/catalogue.h"
#include "assets/images.h"
#include "core/dispatch.h"
#include "ui/canvas/image_object.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/spacer.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/layout/grid_wrap_layout.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/icons.h"
#include "ui/views/card_page.h"
#include "ui/views/confirm_dialog.h"
#include "ui/views/float_slider.h"
#include "ui/views/settings_save.h"

#include <QComboBox>
#include <QPointer>

#include <fmt/format.h>

#include <array>
#include <vector>

namespace mirolt::views {
namespace {

constexpr float kFormLabelColumn = 160;
constexpr float kSliderWidth = 216;
constexpr float saveButtonPadding = 2;
constexpr float saveButtonLeftWidth = 320;

const QStringList kThemeOptions{QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("auto")};
constexpr char kNoThemePlaceholder[] = "(Select one)";
constexpr std::string_view kPhotoExtension = ".jpg";

enum class Decimals { Zero, One };

struct SliderRow {
  const char* label;
  double min, max, step;
  Decimals decimals;
  double config::AppearanceSettings::* asDouble = nullptr;  // exactly one of the two members
  float config::AppearanceSettings::* asFloat = nullptr;
};

// AeroBlur is an integer setting and is handled apart; it sits second in the form.
constexpr int kAeroBlurRow = 1;

const std::array<SliderRow, 8> kSliderRows{{
    {"BG Alpha", 0.1, 1, 0.1, Decimals::One, &config::AppearanceSettings::BackgroundImageAlpha},
    {"Aero Blur", 1, 100, 1, Decimals::Zero},
    {"Aero Alpha", 0.1, 1, 0.1, Decimals::One, nullptr, &config::AppearanceSettings::AeroAlpha},
    {"Corner Radius", 1, 100, 1, Decimals::Zero, nullptr, &config::AppearanceSettings::CornerRadius},
    {"Button Alpha", 0.1, 1, 0.1, Decimals::One, nullptr, &config::AppearanceSettings::ButtonAlpha},
    {"Hover Alpha", 0.1, 1, 0.1, Decimals::One, nullptr, &config::AppearanceSettings::ButtonHoverAlpha},
    {"Pressed Alpha", 0.1, 1, 0.1, Decimals::One, nullptr, &config::AppearanceSettings::ButtonPressedAlpha},
    {"Scale", 0.5, 2, 0.1, Decimals::One, nullptr, &config::AppearanceSettings::Scale},
}};

QString formatValue(double value, Decimals decimals) {
  return QString::fromStdString(decimals == Decimals::One ? fmt::format("{:.1f}", value)
                                                          : fmt::format("{:.0f}", value));
}

double configuredValue(const config::AppearanceSettings& a, int row) {
  const SliderRow& r = kSliderRows[row];
  if (row == kAeroBlurRow) return static_cast<double>(a.AeroBlur);
  return r.asDouble ? a.*r.asDouble : static_cast<double>(a.*r.asFloat);
}

void storeValue(config::AppearanceSettings& a, int row, double value) {
  const SliderRow& r = kSliderRows[row];
  if (row == kAeroBlurRow) {
    a.AeroBlur = static_cast<uint32_t>(value);  // truncated toward zero
  } else if (r.asDouble) {
    a.*r.asDouble = value;
  } else {
    a.*r.asFloat = static_cast<float>(value);
  }
}

// The Appearance card's controls: what they show and what they hold.
struct AppearanceForm {
  QPointer<QComboBox> select;
  std::vector<QPointer<FloatSlider>> sliders;
  std::vector<QPointer<canvas::TextObject>> valueLabels;

  // The settings as the form holds them, the fields it has no control for taken from `base`.
  config::AppearanceSettings Read(config::AppearanceSettings base) const {
    // The select's current text is empty while nothing is chosen, as its placeholder shows.
    if (select) base.ThemeVariant = select->currentIndex() < 0 ? std::string() : select->currentText().toStdString();
    for (int row = 0; row < static_cast<int>(sliders.size()); ++row) {
      if (sliders[row]) storeValue(base, row, sliders[row]->Value());
    }
    return base;
  }

  void Show(const config::AppearanceSettings& a) const {
    if (select) select->setCurrentIndex(kThemeOptions.indexOf(QString::fromStdString(a.ThemeVariant)));
    for (int row = 0; row < static_cast<int>(sliders.size()); ++row) {
      const double value = configuredValue(a, row);
      if (sliders[row]) sliders[row]->SetValue(value);
      if (valueLabels[row]) valueLabels[row]->SetText(formatValue(value, kSliderRows[row].decimals));
    }
  }
};

// Whether the user has a look of their own to lose: the form or the saved settings differ from
// the defaults.
bool lookIsTuned(const config::AppearanceSettings& shown, const config::AppearanceSettings& saved,
                 const config::AppearanceSettings& defaults) {
  return shown != defaults || saved != defaults;
}

// One background in the grid: the thumbnail filling the cell, its name centred over it.
QWidget* backgroundCell(const assets::BackgroundImage& background, const WindowSignature& s) {
  auto* picture = new canvas::ImageObject(background.Image);
  picture->SetFillMode(canvas::FillMode::Cover);

  const QString name = QString::fromStdString(background.Name);
  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  auto* label = components::NewClickableLabel(name, [config, window, name] {
    config->Appearance.BackgroundImage = name.toStdString();
    SaveSettingsWithToast(*config, QStringLiteral("Restart to see new background"), window);
  });

  auto* column = new layout::BoxLayout(Qt::Vertical);
  column->AddSpacer();
  column->addWidget(label);
  column->AddSpacer();
  auto* overlay = new QWidget;
  overlay->setLayout(column);
  return layout::NewStack({picture, overlay});
}

}  // namespace

components::TextLabel* genericLabel(const QString& v) {
  auto* label = new components::TextLabel(v);
  label->SetBold(true);
  label->SetWrap(components::TextLabel::Wrap::Word);
  label->SetAlignment(Qt::AlignLeft);
  return label;
}

components::Card* visualCard(const WindowSignature& s) {
  auto* themeSelect = new QComboBox;
  themeSelect->addItems(kThemeOptions);
  themeSelect->setPlaceholderText(QString::fromLatin1(kNoThemePlaceholder));
  themeSelect->setCurrentIndex(kThemeOptions.indexOf(QString::fromStdString(s.Config->Appearance.ThemeVariant)));

  auto* form = new layout::BoxLayout(Qt::Vertical);
  auto* box = new QWidget;
  box->setLayout(form);
  form->addWidget(layout::NewFixedHSplit(kFormLabelColumn, genericLabel(QStringLiteral("Theme")), themeSelect));

  AppearanceForm controls{themeSelect, {}, {}};
  for (int row = 0; row < static_cast<int>(kSliderRows.size()); ++row) {
    const SliderRow& r = kSliderRows[row];
    auto* slider = new FloatSlider(r.min, r.max, r.step);
    slider->setObjectName(QString::fromLatin1(r.label));
    const double value = configuredValue(s.Config->Appearance, row);
    slider->SetValue(value);
    // A bare text without the label padding: the value column is only 36 units wide.
    auto* valueLabel = new canvas::TextObject(formatValue(value, r.decimals),
                                              theme::ThemeColor(nullptr, theme::ColorNameForeground));
    slider->OnChanged = [valueLabel, decimals = r.decimals](double v) {
      valueLabel->SetText(formatValue(v, decimals));
    };
    controls.sliders.emplace_back(slider);
    controls.valueLabels.emplace_back(valueLabel);
    form->addWidget(layout::NewFixedHSplit(kFormLabelColumn, genericLabel(QString::fromLatin1(r.label)),
                                           layout::NewFixedHSplit(kSliderWidth, slider, valueLabel)));
  }

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  auto save = [config, window, controls] {
    // Unsaved values stay in the form and the record when the file cannot be written.
    config->Appearance = controls.Read(config->Appearance);
    SaveSettingsWithToast(*config, QStringLiteral("Settings saved, restart to see changes"), window);
  };
  auto reset = [config, window, controls] {
    const config::AppearanceSettings defaults = config->DefaultAppearance();
    if (lookIsTuned(controls.Read(config->Appearance), config->Appearance, defaults) &&
        !Confirm(window, QStringLiteral("Reset the appearance?"),
                 QStringLiteral("The theme and every glass and scale value go back to their defaults, and "
                                "the settings file is saved at once. Your own values are lost."),
                 QStringLiteral("Reset"))) {
      return;
    }
    config->ResetAppearance();
    // The form shows what the file now holds, so a later Save cannot bring the old look back.
    controls.Show(config->Appearance);
    SaveSettingsWithToast(*config, QStringLiteral("Settings reset, restart to see changes"), window);
  };

  auto* resetButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Reset"), theme::IconArrowCounterClockwise(), s.GlasPaneConfig, reset);
  auto* saveButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig, save);
  form->addWidget(components::Spacer(saveButtonPadding));
  form->addWidget(layout::NewFixedHSplit(saveButtonLeftWidth, layout::NewHBox({resetButton}), saveButton));

  return components::NewCard(QStringLiteral("Appearance"),
                             QStringLiteral("Customize the visual appearance of the application."), box,
                             s.GlasPaneConfig, nullptr);
}

components::Card* backgroundImageCard(const WindowSignature& s, std::shared_ptr<QPointer<QWidget>> tabRoot) {
  const QSize cell(assets::ThumbnailSize, assets::ThumbnailSize);
  auto* gridLayout = new layout::GridWrapLayout(cell);
  auto* grid = new QWidget;
  grid->setLayout(gridLayout);
  // One empty cell per built-in photograph, so the card has its final size from the start.
  for (const std::string& file : assets::Images.List()) {
    if (!file.ends_with(kPhotoExtension)) continue;
    auto* placeholder = new canvas::RectangleObject(Qt::transparent);
    placeholder->SetMinSize(cell);
    gridLayout->addWidget(placeholder);
  }

  QPointer<QWidget> target(grid);
  const WindowSignature signature = s;
  core::RunTask([target, signature, tabRoot] {
    const std::vector<assets::BackgroundImage>& thumbnails = assets::Thumbnails();
    core::RunOnUi([target, signature, tabRoot, &thumbnails] {
      if (!target) return;  // the page was replaced meanwhile
      QLayout* cells = target->layout();
      while (QLayoutItem* item = cells->takeAt(0)) {
        delete item->widget();
        delete item;
      }
      for (const assets::BackgroundImage& background : thumbnails) {
        cells->addWidget(backgroundCell(background, signature));
      }
      target->updateGeometry();
      // The new tiles joined the Tab order at the window's end; put them back after the form.
      if (tabRoot && *tabRoot) ChainTabOrderIn(*tabRoot);
    });
  });

  return components::NewCard(QStringLiteral("Background"),
                             QStringLiteral("Choose your favourite background. Aero must be enabled."), grid,
                             s.GlasPaneConfig, nullptr);
}

}  // namespace mirolt::views
