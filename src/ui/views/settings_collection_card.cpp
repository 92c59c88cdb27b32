// The Collection card of the settings page: the collection key and what can be done with the
// collection (open a file, download again, disconnect from the service).

#include "ui/views/settings_cards.h"

#include "shortcuts/shortcuts.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/focus_ring.h"
#include "ui/components/text_label.h"
#include "ui/components/file_picker.h"
#include "ui/components/toast.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/layout/flow_layout.h"
#include "ui/layout/trailing_split.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/views/collection_key_form.h"
#include "ui/views/confirm_dialog.h"
#include "ui/views/settings_carry.h"
#include "ui/views/settings_save.h"
#include "ui/views/unsaved_changes.h"

#include <QLineEdit>
#include <QPointer>

namespace mirolt::views {
namespace {

// The key entry with its Show button; the key is masked until the user asks to see it.
// Disconnect has something to do only while a key is saved, and is enabled only then.
struct KeyEntry {
  QPointer<QLineEdit> entry;
  QPointer<components::AeroButton> show;
  QPointer<canvas::TextObject> message;
  QPointer<components::AeroButton> disconnect;
};

void followSavedKey(const KeyEntry& key, const config::Configuration& config) {
  if (key.disconnect) key.disconnect->setEnabled(!config.Private.UserID.empty());
}

// Forgets the saved key once the user has confirmed it; the collection on screen stays.
void disconnectAfterAsking(const KeyEntry& key, config::Configuration& config, QWidget* window) {
  if (config.Private.UserID.empty()) return;
  if (!Confirm(window, QStringLiteral("Disconnect from Mirolt?"),
               QStringLiteral("The collection key is removed from the settings. The collection shown stays "
                              "until you open or download another; to download again you will need the key."),
               QStringLiteral("Disconnect"))) {
    return;
  }
  config.Private.UserID.clear();
  if (key.entry) key.entry->clear();
  followSavedKey(key, config);
  SaveSettingsWithToast(config, QStringLiteral("Disconnected: the collection key was removed"), window);
}

void toggleShown(const KeyEntry& key) {
  const bool masked = key.entry->echoMode() == QLineEdit::Password;
  key.entry->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
  key.show->SetText(masked ? QStringLiteral("Hide") : QStringLiteral("Show"));
}

// Stores the key in the entry when it is valid; says what is wrong otherwise. True when the
// configuration holds the entry's key afterwards (saved, or kept in memory when the file could
// not be written, which the toast says).
bool saveKey(const KeyEntry& key, config::Configuration& config, QWidget* window) {
  const QString typed = key.entry->text();
  if (const QString problem = CollectionKeyProblem(typed); !problem.isEmpty()) {
    ShowCardMessage(key.message, problem, theme::ColorNameError);
    return false;
  }
  if (typed.toStdString() == config.Private.UserID) {
    ShowCardMessage(key.message, NoChangesText(), theme::ColorNameForeground2, MessageStays::AWhile);
    return true;
  }
  config.Private.UserID = typed.toStdString();
  followSavedKey(key, config);
  const SettingsSaveResult saved = SaveSettings(config);
  if (!saved.Saved) components::ShowToast(saved.Message, window);
  if (saved.Saved) {
    ShowCardMessage(key.message, QStringLiteral("Key saved"), theme::ColorNameSuccess, MessageStays::AWhile);
  } else {
    ShowCardMessage(key.message, QStringLiteral("Not saved: ") + saved.Reason, theme::ColorNameError);
  }
  return saved.Saved;
}

}  // namespace

components::Card* collectionCard(const WindowSignature& s) {
  auto* entry = new QLineEdit(QString::fromStdString(s.Config->Private.UserID));
  entry->setEchoMode(QLineEdit::Password);
  components::AddKeyboardFocusRing(entry);
  entry->setPlaceholderText(QStringLiteral("your collection key"));
  KeyEntry key{entry, nullptr, NewCardMessage(), nullptr};
  key.show = components::NewAeroButtonWithIcon(QStringLiteral("Show"), nullptr, s.GlasPaneConfig, nullptr);
  key.disconnect = components::NewAeroButtonWithIcon(QStringLiteral("Disconnect"),
                                                     theme::StockIcon(theme::IconNameCancel), s.GlasPaneConfig, nullptr);
  key.show->OnTapped = [key] {
    if (key.entry && key.show) toggleShown(key);
  };

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  auto domain = s.Domain;
  QObject::connect(entry, &QLineEdit::textChanged, entry, [key](const QString& text) {
    if (const QString cut = CutToKeyLength(text); cut != text) return key.entry->setText(cut);
    // An empty entry is no key yet, not a wrong one.
    ShowCardMessage(key.message, text.isEmpty() ? QString() : CollectionKeyProblem(text), theme::ColorNameError);
  });
  // A key typed on the page this one replaces is still there, and still not saved.
  if (s.Carry && s.Carry->CollectionKey) entry->setText(*s.Carry->CollectionKey);

  key.disconnect->OnTapped = [key, window, config] { disconnectAfterAsking(key, *config, window); };
  followSavedKey(key, *config);
  auto open = [window, domain, config] { components::FilePicker(window, domain, config); };
  auto downloadAgain = [key, window, domain, config] {
    if (!key.entry) return;
    // A new key in the entry is the one to download with.
    if (key.entry->text().toStdString() != config->Private.UserID && !saveKey(key, *config, window)) return;
    if (const QString blocked = shortcuts::RefreshBlockedReason(*config); !blocked.isEmpty()) {
      return components::ShowToast(blocked, window);
    }
    if (!shortcuts::RefreshCollection(*config, domain)) {
      components::ShowToast(QStringLiteral("A collection is loading already"), window);
    }
  };
  auto save = [key, window, config] {
    if (key.entry) saveKey(key, *config, window);
  };

  using components::NewAeroButtonWithIcon;
  // The buttons wrap onto a second line rather than widen the page in a narrow window.
  QWidget* buttons = layout::NewFlow({
      NewAeroButtonWithIcon(QStringLiteral("Open collection file…"), theme::IconFolderOpen(), s.GlasPaneConfig, open),
      NewAeroButtonWithIcon(QStringLiteral("Download again"), theme::IconCloudArrowDown(), s.GlasPaneConfig,
                            downloadAgain),
      key.disconnect,
      NewAeroButtonWithIcon(QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig,
                            save),
  });
  const QString caption = QStringLiteral("Collection key");
  entry->setAccessibleName(caption);
  const float captionColumn = CaptionColumnWidth({caption});
  QWidget* form = layout::NewVBox({
      layout::NewFixedHSplit(captionColumn, genericLabel(caption),
                             layout::NewTrailingSplit(entry, key.show)),
      layout::NewFixedHSplit(captionColumn, genericLabel(QString()), key.message),
      buttons,
  });
  auto unsavedKey = [key, config]() -> std::optional<QString> {
    if (!key.entry || key.entry->text().toStdString() == config->Private.UserID) return std::nullopt;
    return key.entry->text();
  };
  TrackCarry(form, [unsavedKey](SettingsCarry& carry) { carry.CollectionKey = unsavedKey(); });
  TrackPendingEdit(form, {[unsavedKey] { return unsavedKey().has_value(); },
                          [key, window, config] {
                            if (!key.entry) return true;
                            // An emptied entry is saved as no key, as Disconnect does.
                            if (key.entry->text().isEmpty()) {
                              config->Private.UserID.clear();
                              followSavedKey(key, *config);
                              return SaveSettings(*config).Saved;
                            }
                            return saveKey(key, *config, window);
                          }});
  return components::NewCard(QStringLiteral("Collection"),
                             QStringLiteral("Your collection key, the collection file and the service download."), form,
                             s.GlasPaneConfig, nullptr);
}

}  // namespace mirolt::views
