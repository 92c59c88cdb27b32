// The Appearance and Background cards of the settings page.

#include "ui/views/settings_cards.h"

#include "assets/catalogue.h"
#include "config/appearance_fields.h"
#include "assets/images.h"
#include "core/dispatch.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/focus_ring.h"
#include "ui/components/spacer.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/layout/grid_wrap_layout.h"
#include "ui/layout/stack_layout.h"
#include "ui/layout/trailing_split.h"
#include "ui/theme/icons.h"
#include "ui/views/artist_tile.h"
#include "ui/views/background_name.h"
#include "ui/views/card_page.h"
#include "ui/views/confirm_dialog.h"
#include "ui/views/float_slider.h"
#include "ui/views/settings_carry.h"
#include "ui/views/settings_save.h"
#include "ui/views/unsaved_changes.h"

#include <QComboBox>
#include <QPointer>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace mirolt::views {
namespace {

constexpr float saveButtonPadding = 2;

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

// Look controls by the names a carry knows them by.
using NamedControls = std::vector<std::pair<QString, QPointer<QWidget>>>;

// A look chosen from the keyboard builds the page anew: the control that had the keyboard
// hands that on, and the one of the same name on the new page takes the keyboard back.
void carryFocus(QWidget* page, const WindowSignature& s, NamedControls controls) {
  if (s.Carry) {
    for (const auto& [name, control] : controls) {
      if (control && name == s.Carry->FocusedLookControl) FocusWhenShown(control);
    }
  }
  TrackCarry(page, [controls = std::move(controls)](SettingsCarry& carry) {
    for (const auto& [name, control] : controls) {
      if (control && control->hasFocus()) carry.FocusedLookControl = name;
    }
  });
}

}  // namespace

// The look the settings page shows before it is saved: the Appearance form and the background
// chosen in the Background card. Both cards of one page share it, so either applies the whole look.
struct LookDraft {
  AppearanceForm form;
  std::string background;  // chosen in the Background card; empty while none is
  // The Background card's pictures: each background's frame that marks it chosen, and its
  // caption, which takes the taps and the keyboard.
  struct Picture {
    std::string name;
    QPointer<canvas::RectangleObject> mark;
    QPointer<QWidget> caption;
  };
  std::vector<Picture> pictures;

  config::AppearanceSettings Current(const config::AppearanceSettings& saved) const {
    config::AppearanceSettings look = form.Read(saved);
    if (!background.empty()) look.BackgroundImage = background;
    return look;
  }

  std::string ChosenBackground(const config::AppearanceSettings& saved) const {
    return background.empty() ? saved.BackgroundImage : background;
  }

  void MarkChosen(const std::string& chosen) const {
    for (const Picture& picture : pictures) {
      if (picture.mark) picture.mark->setVisible(picture.name == chosen);
    }
  }

  // Shows the look on the running window.
  void Apply(const WindowSignature& s) const {
    if (s.ApplyLook) s.ApplyLook(Current(s.Config->Appearance));
  }
};

std::shared_ptr<LookDraft> NewLookDraft() { return std::make_shared<LookDraft>(); }

namespace {

constexpr float kChosenMarkWidth = 3;
constexpr float kChosenMarkRadius = 4;

// One background in the grid: the thumbnail filling the cell with its name across it, and a
// frame over it that marks the chosen one. Tapping it shows it at once; Save keeps it.
QWidget* backgroundCell(const assets::BackgroundImage& background, const WindowSignature& s,
                        const std::shared_ptr<LookDraft>& draft) {
  const WindowSignature signature = s;
  auto* tile = new ArtistTile(BackgroundDisplayName(background.Name), background.Image,
                              [signature, draft, name = background.Name] {
                                draft->background = name;
                                draft->MarkChosen(name);
                                draft->Apply(signature);
                              });
  auto* mark = new canvas::RectangleObject(Qt::transparent);
  mark->SetStrokeColor(theme::ThemeColor(nullptr, theme::ColorNamePrimary));
  mark->SetStrokeWidth(kChosenMarkWidth);
  mark->SetCornerRadius(kChosenMarkRadius);
  draft->pictures.push_back({background.Name, mark, tile->Caption()});
  return layout::NewStack({tile, mark});
}

}  // namespace

components::TextLabel* genericLabel(const QString& v) {
  auto* label = new components::TextLabel(v);
  label->SetBold(true);
  label->SetAlignment(Qt::AlignLeft);
  return label;
}

float CaptionColumnWidth(const QStringList& captions) {
  int widest = 0;
  for (const QString& caption : captions) {
    widest = std::max(widest, components::TextLabel::PlainMinSize(caption, nullptr, {.bold = true}).width());
  }
  return static_cast<float>(widest);
}

components::Card* visualCard(const WindowSignature& s, std::shared_ptr<LookDraft> draft) {
  auto* themeSelect = new QComboBox;
  components::AddKeyboardFocusRing(themeSelect);
  themeSelect->addItems(kThemeOptions);
  themeSelect->setPlaceholderText(QString::fromLatin1(kNoThemePlaceholder));
  // The form starts from the look on show, which may be ahead of the saved one.
  const config::AppearanceSettings& shown = s.ShownLook ? *s.ShownLook : s.Config->Appearance;
  themeSelect->setCurrentIndex(kThemeOptions.indexOf(QString::fromStdString(shown.ThemeVariant)));

  auto* form = new layout::BoxLayout(Qt::Vertical);
  auto* box = new QWidget;
  box->setLayout(form);
  QStringList captions{QStringLiteral("Theme")};
  for (const config::AppearanceField& field : kAppearanceFields) {
    captions << QString::fromUtf8(field.Label.data(), static_cast<qsizetype>(field.Label.size()));
  }
  const float captionColumn = CaptionColumnWidth(captions);
  form->addWidget(layout::NewFixedHSplit(captionColumn, genericLabel(captions.front()), themeSelect));

  if (!draft) draft = NewLookDraft();
  AppearanceForm& controls = draft->form;
  controls.select = themeSelect;
  const WindowSignature signature = s;
  // The draft holds no widget, only guarded pointers: the controls' actions may own it.
  auto applyLive = [signature, draft] { draft->Apply(signature); };
  QObject::connect(themeSelect, &QComboBox::currentIndexChanged, themeSelect, applyLive);
  for (const config::AppearanceField& field : kAppearanceFields) {
    const QString label = QString::fromUtf8(field.Label.data(), static_cast<qsizetype>(field.Label.size()));
    auto* slider = new FloatSlider(field.Min, field.Max, field.Step);
    slider->setObjectName(label);
    slider->setAccessibleName(label);
    const double value = field.Get(shown);
    slider->SetValue(value);
    // A bare text without the label padding, as wide as the field's widest value so the slider
    // beside it keeps its length.
    auto* valueLabel = new canvas::TextObject(formatValue(field.Max, field.Decimals),
                                              theme::ThemeColor(nullptr, theme::ColorNameForeground));
    valueLabel->setMinimumWidth(valueLabel->minimumSizeHint().width());
    valueLabel->SetText(formatValue(value, field.Decimals));
    slider->OnChanged = [valueLabel, decimals = field.Decimals](double v) { valueLabel->SetText(formatValue(v, decimals)); };
    // Each look builds the window's content anew: a drag shows its look once released.
    slider->OnSettled = [applyLive](double) { applyLive(); };
    controls.sliders.emplace_back(slider);
    controls.valueLabels.emplace_back(valueLabel);
    // The slider takes what the caption and the value leave, so a narrow page narrows it
    // instead of scrolling sideways.
    form->addWidget(layout::NewFixedHSplit(captionColumn, genericLabel(label),
                                           layout::NewTrailingSplit(slider, valueLabel)));
  }

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  auto* restartButton = components::NewAeroButtonWithIcon(QStringLiteral("Restart now"),
                                                          theme::IconArrowCounterClockwise(), s.GlasPaneConfig,
                                                          [signature] {
                                                            if (signature.Restart) signature.Restart();
                                                          });
  restartButton->hide();
  // Offered only where the program can start itself again.
  QPointer<components::AeroButton> restart = s.Restart ? restartButton : nullptr;
  // Everything but the scale shows at once where the window can show it; a changed scale
  // waits for a restart.
  const bool appliesLive = static_cast<bool>(s.ApplyLook);
  auto confirm = [restart, appliesLive](float scaleBefore, float scaleAfter, const QString& done) {
    if (scaleBefore == scaleAfter && appliesLive) return done + QStringLiteral(" and applied");
    if (restart) restart->show();
    return done + QStringLiteral(", restart to see changes");
  };
  auto save = [config, window, d = draft, confirm] {
    const config::AppearanceSettings formLook = d->form.Read(config->Appearance);
    if (formLook == config->Appearance) {
      components::ShowToast(NoChangesText(), window);
      return true;
    }
    const float scaleBefore = config->Appearance.Scale;
    // Unsaved values stay in the form and the record when the file cannot be written.
    config->Appearance = formLook;
    return SaveSettingsWithToast(*config, confirm(scaleBefore, config->Appearance.Scale,
                                                  QStringLiteral("Settings saved")), window);
  };
  auto reset = [signature, config, window, d = draft, confirm] {
    const config::AppearanceSettings defaults = config->DefaultAppearance();
    if (lookIsTuned(d->form.Read(config->Appearance), config->Appearance, defaults) &&
        !Confirm(window, QStringLiteral("Reset the appearance?"),
                 QStringLiteral("The theme and every glass and scale value go back to their defaults, and "
                                "the settings file is saved at once. Your own values are lost."),
                 QStringLiteral("Reset"))) {
      return;
    }
    const float scaleBefore = config->Appearance.Scale;
    config->ResetAppearance();
    // The form shows what the file now holds, so a later Save cannot bring the old look back.
    d->form.Show(config->Appearance);
    d->Apply(signature);
    SaveSettingsWithToast(*config, confirm(scaleBefore, config->Appearance.Scale, QStringLiteral("Settings reset")),
                          window);
  };
  TrackPendingEdit(box, {[config, d = draft] { return d->form.Read(config->Appearance) != config->Appearance; },
                         save});

  auto* resetButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Reset"), theme::IconArrowCounterClockwise(), s.GlasPaneConfig, reset);
  NamedControls lookControls{{QStringLiteral("Theme"), themeSelect}, {QStringLiteral("Reset"), resetButton}};
  for (const QPointer<FloatSlider>& slider : controls.sliders) lookControls.emplace_back(slider->objectName(), slider);
  carryFocus(box, s, std::move(lookControls));
  auto* saveButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig, save);
  form->addWidget(components::Spacer(saveButtonPadding));
  form->addWidget(
      layout::NewTrailingSplit(layout::NewHBox({resetButton, restartButton}), saveButton));

  return components::NewCard(QStringLiteral("Appearance"),
                             QStringLiteral("Customize the visual appearance of the application."), box,
                             s.GlasPaneConfig, nullptr);
}

components::Card* backgroundImageCard(const WindowSignature& s, std::shared_ptr<QPointer<QWidget>> tabRoot,
                                      std::shared_ptr<LookDraft> draft) {
  if (!draft) draft = NewLookDraft();
  // A background on show but not saved stays the chosen one.
  if (s.ShownLook && s.ShownLook->BackgroundImage != s.Config->Appearance.BackgroundImage) {
    draft->background = s.ShownLook->BackgroundImage;
  }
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
  core::RunOnPool([target, signature, tabRoot, draft] {
    const std::vector<assets::BackgroundImage>& thumbnails = assets::Thumbnails();
    core::RunOnUi([target, signature, tabRoot, draft, &thumbnails] {
      if (!target) return;  // the page was replaced meanwhile
      QLayout* cells = target->layout();
      while (QLayoutItem* item = cells->takeAt(0)) {
        delete item->widget();
        delete item;
      }
      draft->pictures.clear();
      for (const assets::BackgroundImage& background : thumbnails) {
        cells->addWidget(backgroundCell(background, signature, draft));
      }
      draft->MarkChosen(draft->ChosenBackground(signature.Config->Appearance));
      NamedControls captions;
      for (const LookDraft::Picture& picture : draft->pictures) {
        captions.emplace_back(QString::fromStdString(picture.name), picture.caption);
      }
      carryFocus(target, signature, std::move(captions));
      target->updateGeometry();
      // The new tiles joined the Tab order at the window's end; put them back after the form.
      if (tabRoot && *tabRoot) ChainTabOrderIn(*tabRoot);
    });
  });

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  const QString saved = s.ApplyLook ? QStringLiteral("Background saved and applied")
                                    : QStringLiteral("Background saved, restart to see changes");
  auto save = [config, window, d = draft, saved] {
    if (d->background.empty() || d->background == config->Appearance.BackgroundImage) {
      components::ShowToast(NoChangesText() + QStringLiteral(": %1 is the saved background")
                                                  .arg(BackgroundDisplayName(config->Appearance.BackgroundImage)),
                            window);
      return true;
    }
    config->Appearance.BackgroundImage = d->background;
    return SaveSettingsWithToast(*config, saved, window);
  };
  auto* saveButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig, save);
  QWidget* content = layout::NewVBox({grid, components::Spacer(saveButtonPadding), saveButton});
  TrackPendingEdit(content, {[config, d = draft] {
                               return !d->background.empty() && d->background != config->Appearance.BackgroundImage;
                             },
                             save});

  return components::NewCard(QStringLiteral("Background"),
                             QStringLiteral("Choose your favourite background; Save keeps it."),
                             content, s.GlasPaneConfig, nullptr);
}

}  // namespace mirolt::views
