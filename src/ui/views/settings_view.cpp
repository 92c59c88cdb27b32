#include "ui/views/settings_view.h"

#include "ui/components/card.h"
#include "ui/components/spacer.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/even_columns.h"
#include "ui/views/card_page.h"
#include "ui/views/settings_cards.h"
#include "ui/views/settings_carry.h"
#include "ui/views/settings_save.h"

#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <utility>

namespace mirolt::views {
namespace {

components::TextLabel* wrappedLabel(const QString& text) {
  auto* label = new components::TextLabel(text);
  label->SetWrap(components::TextLabel::Wrap::Word);
  return label;
}

// The page opens where the one it replaces was scrolled to.
void carryScrollPosition(QScrollArea* page, const WindowSignature& s) {
  QScrollBar* bar = page->verticalScrollBar();
  // The position the page is on its way to, until the user scrolls (then none: -1). A page
  // replaced again before it got there hands on that position, not the one it had reached.
  auto wanted = std::make_shared<int>(s.Carry ? s.Carry->ScrollPosition : 0);
  if (*wanted > 0) {
    // The page reaches its full height over a few layout passes after it is shown (the cards
    // measure their wrapped text once placed, the background pictures arrive from the pool, and
    // it may grow past the position and shrink back): follow every change of the bar's range
    // until the user scrolls.
    auto following = std::make_shared<QMetaObject::Connection>();
    *following = QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, wanted] { bar->setValue(*wanted); });
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [following, wanted] {
      QObject::disconnect(*following);
      *wanted = -1;
    });
  }
  TrackCarry(page, [bar = QPointer<QScrollBar>(bar), wanted](SettingsCarry& carry) {
    if (bar) carry.ScrollPosition = std::max(*wanted, bar->value());
  });
}

}  // namespace

QString SettingsFileName(const config::Configuration& config) {
  // The file named with -config, or config.toml in the folder the app was started from; the full
  // path tells where that is wherever the app was started.
  const QString path = QString::fromStdString(config.ConfigFileLocation());
  return QFileInfo(path).absoluteFilePath();
}

components::Card* infoCard(const WindowSignature& s) {
  const QString whenShown = s.ApplyLook ? QStringLiteral("Looks show at once; a new scale shows after a restart.")
                                        : QStringLiteral("Any changes made require a restart of the app.");
  QWidget* text = layout::NewVBox({
      wrappedLabel(QStringLiteral("In this view you'll find various settings you can change within the app. "
                                  "Settings are written to %1. Each card keeps its changes when you press its "
                                  "Save button. ")
                       .arg(SettingsFileName(*s.Config)) +
                   whenShown),
      wrappedLabel(QStringLiteral("Changing the settings in the 'Appearance' card might make the app look "
                                  "ugly. Click the 'Reset' button if it's not up to taste.")),
  });
  if (const QString notice = UnusableFileNotice(*s.Config); !notice.isEmpty()) {
    components::TextLabel* warning = wrappedLabel(notice);
    warning->SetBold(true);
    text->layout()->addWidget(warning);
  }
  return components::NewCard(QStringLiteral("Settings"), QString(), text, s.GlasPaneConfig, nullptr);
}

QScrollArea* SettingsView(const WindowSignature& shared) {
  // What the page this one replaces handed on is this page's alone: a later page starts afresh.
  WindowSignature s = shared;
  if (shared.Carry) s.Carry = std::make_shared<SettingsCarry>(std::exchange(*shared.Carry, {}));
  components::Card* info = infoCard(s);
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
      layout::NewEvenColumns({api, updates}, kCardColumnMinWidth),
      components::Spacer(kSettingsRowGap),
      layout::NewEvenColumns({visual, background}, kCardColumnMinWidth),
  });
  QScrollArea* page = NewCardScrollPage(column, {info, collection, api, updates, visual, background});
  *tabRoot = column;
  ChainTabOrderIn(column);
  carryScrollPosition(page, s);
  return page;
}

}  // namespace mirolt::views
