// The Appearance and Background cards of the settings page.

#include "ui/views/settings_cards.h"

#include "assets/catalogue.h"
#include "config/appearance_fields.h"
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

using config::kAppearanceFields;

QString formatValue(double value, int decimals) {
  return QString::fromStdString(fmt::format("{:.{}f}", value, decimals));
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
      if (sliders[row]) kAppearanceFields[row].Set(base, sliders[row]->Value());
    }
    return base;
  }

  void Show(const config::AppearanceSettings& a) const {
    if (select) select->setCurrentIndex(kThemeOptions.indexOf(QString::fromStdString(a.ThemeVariant)));
    for (int row = 0; row < static_cast<int>(sliders.size()); ++row) {
      const double value = kAppearanceFields[row].Get(a);
      if (sliders[row]) sliders[row]->SetValue(value);
      if (valueLabels[row]) valueLabels[row]->SetText(formatValue(value, kAppearanceFields[row].Decimals));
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
  for (const config::AppearanceField& field : kAppearanceFields) {
    const QString label = QString::fromUtf8(field.Label.data(), static_cast<qsizetype>(field.Label.size()));
    auto* slider = new FloatSlider(field.Min, field.Max, field.Step);
    slider->setObjectName(label);
    const double value = field.Get(s.Config->Appearance);
    slider->SetValue(value);
    // A bare text without the label padding: the value column is only 36 units wide.
    auto* valueLabel = new canvas::TextObject(formatValue(value, field.Decimals),
                                              theme::ThemeColor(nullptr, theme::ColorNameForeground));
    slider->OnChanged = [valueLabel, decimals = field.Decimals](double v) {
      valueLabel->SetText(formatValue(v, decimals));
    };
    controls.sliders.emplace_back(slider);
    controls.valueLabels.emplace_back(valueLabel);
    form->addWidget(layout::NewFixedHSplit(kFormLabelColumn, genericLabel(label),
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
