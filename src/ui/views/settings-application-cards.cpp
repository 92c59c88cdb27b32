// The Networking and Updates cards of the settings page.

#include "ui/views/settings-cards.h"

#include "config/text-checks.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero-button.h"
#include "ui/components/card.h"
#include "ui/components/text-label.h"
#include "ui/components/toast.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

namespace mirolt::views {
namespace {

// Builds two settings cards whose controls edit the shared configuration record and write it to
// its file. The address card does so when its button is pressed, and only for text that
// NormalisedApiUrl accepts; the update card does so at each toggle. Both callbacks keep a plain
// pointer to the configuration, which therefore has to outlive the cards, and reach other widgets
// through QPointer.
constexpr float formLabelWidth = 80;
constexpr float saveButtonLeftWidth = 320;
constexpr float kMessageTextSize = 13;

}  // namespace

// Returns the address in the encoded form that is stored, or nullopt when either the syntax check
// or QUrl turns it down. A path typed as "/a b/" comes back as "/a%20b": the space is escaped and
// the trailing slash dropped.
std::optional<std::string> NormalisedApiUrl(const QString& text) {
  const std::string utf8 = text.toStdString();
  if (!config::ParsesAsURL(utf8)) return std::nullopt;
  // Tolerant mode escapes what needs escaping (a space in the path) instead of refusing it;
  // the syntax check above has already turned away what a strict parser would.
  const QUrl url(text, QUrl::TolerantMode);
  // QUrl also counts a relative reference such as "name/path" as valid, so the scheme and the host
  // are checked separately.
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return std::nullopt;
  return url.toString(QUrl::FullyEncoded | QUrl::StripTrailingSlash).toStdString();
}

components::Card* apiCard(const WindowSignature& s) {
  auto* entry = new QLineEdit;
  entry->setText(QString::fromStdString(s.Config->Workspace.Api));

  auto* message = new canvas::TextObject(QString(), theme::ThemeColor(nullptr, theme::ColorNameError));
  message->SetTextSize(kMessageTextSize);

  config::Configuration* config = s.Config;
  // The action runs long after this function has returned, so it copies the configuration pointer
  // instead of keeping a reference to `s`, and does nothing once the entry or the message is gone.
  auto save = [config, entry = QPointer<QLineEdit>(entry), message = QPointer<canvas::TextObject>(message)] {
    if (!entry || !message) return;
    if (std::optional<std::string> api = NormalisedApiUrl(entry->text())) {
      config->Workspace.Api = *api;
      (void)config->SaveToFile();  // a failed write is not shown; the record keeps the value
      message->SetText(QStringLiteral("Changes saved"));
      message->SetColor(theme::ThemeColor(message, theme::ColorNameSuccess));
    } else {
      message->SetText(QStringLiteral("Invalid URL"));
      message->SetColor(theme::ThemeColor(message, theme::ColorNameError));
    }
    message->Refresh();
  };
  auto* saveButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig, save);

  QWidget* form = layout::NewVBox({
      layout::NewFixedHSplit(formLabelWidth, genericLabel(QStringLiteral("Proxy")), entry),
      layout::NewFixedHSplit(formLabelWidth, genericLabel(QString()), message),
      layout::NewFixedHSplit(saveButtonLeftWidth, genericLabel(QString()), saveButton),
  });
  return components::NewCard(QStringLiteral("Networking"),
                             QStringLiteral("Change if you wish to route app network traffic through a proxy."),
                             form, s.GlasPaneConfig, nullptr);
}

components::Card* updateCard(const WindowSignature& s) {
  auto* check = new QCheckBox(QStringLiteral("Check for app updates"));
  check->setChecked(s.Config->Workspace.CheckAppUpdates);  // before the action is connected

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  // The checkbox is also the context object, so the connection ends when it is destroyed.
  QObject::connect(check, &QCheckBox::toggled, check, [config, window](bool checked) {
    config->Workspace.CheckAppUpdates = checked;
    (void)config->SaveToFile();  // a failed write is not shown; the record keeps the value
    components::ShowToast(QStringLiteral("Update preferences saved"), window);
  });

  return components::NewCard(QStringLiteral("Updates"),
                             QStringLiteral("Change whether the app seeks updates upon startup."),
                             layout::NewVBox({check}), s.GlasPaneConfig, nullptr);
}

}  // namespace mirolt::views
