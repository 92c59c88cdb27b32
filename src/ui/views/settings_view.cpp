#include "ui/views/settings_view.h"

#include "ui/components/card.h"
#include "ui/components/spacer.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/views/card_page.h"
#include "ui/views/settings_cards.h"
#include "ui/views/settings_save.h"

namespace mirolt::views {
namespace {

components::TextLabel* wrappedLabel(const QString& text) {
  auto* label = new components::TextLabel(text);
  label->SetWrap(components::TextLabel::Wrap::Word);
  return label;
}

}  // namespace

components::Card* infoCard(const glass::GlassPaneConfigPtr& gpc, const QString& notice) {
  QWidget* text = layout::NewVBox({
      wrappedLabel(QStringLiteral(
          "In this view you'll find various settings you can change within the app. Settings are written "
          "to a file called 'config.toml', which resides in the same folder as the app. Each card keeps "
          "its changes when you press its Save button. Any changes made require a restart of the app.")),
      wrappedLabel(QStringLiteral("Changing the settings in the 'Appearance' card might make the app look "
                                  "ugly. Click the 'Reset' button if it's not up to taste.")),
  });
  if (!notice.isEmpty()) {
    components::TextLabel* warning = wrappedLabel(notice);
    warning->SetBold(true);
    text->layout()->addWidget(warning);
  }
  return components::NewCard(QStringLiteral("Settings"), QString(), text, gpc, nullptr);
}

QScrollArea* SettingsView(const WindowSignature& s) {
  components::Card* info = infoCard(s.GlasPaneConfig, UnusableFileNotice(*s.Config));
  components::Card* collection = collectionCard(s);
  components::Card* api = apiCard(s);
  components::Card* updates = updateCard(s);
  auto look = NewLookDraft();
  components::Card* visual = visualCard(s, look);
  auto tabRoot = std::make_shared<QPointer<QWidget>>();
  components::Card* background = backgroundImageCard(s, tabRoot, look);

  QWidget* column = layout::NewVBox({
      info,
      components::Spacer(kSettingsRowGap),
      collection,
      components::Spacer(kSettingsRowGap),
      layout::NewFixedHSplit(settingsCardSizeW, api, updates),
      components::Spacer(kSettingsRowGap),
      layout::NewFixedHSplit(settingsCardSizeW, visual, background),
  });
  QScrollArea* page = NewCardScrollPage(column, {info, collection, api, updates, visual, background});
  *tabRoot = column;
  ChainTabOrderIn(column);
  return page;
}

}  // namespace mirolt::views
