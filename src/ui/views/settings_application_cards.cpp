// The Networking and Updates cards of the settings page.

#include "ui/views/settings_cards.h"

#include "config/text_checks.h"
#include "ui/views/confirm_dialog.h"
#include "ui/views/settings_carry.h"
#include "ui/views/settings_save.h"
#include "ui/views/unsaved_changes.h"
#include "ui/canvas/animation.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/focus_ring.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/layout/trailing_split.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <chrono>

namespace mirolt::views {
namespace {

// Builds the address and update cards, whose Save buttons copy a control's value into the shared
// configuration and write the file. Each card also registers two hooks on its form: one hands an
// unsaved value to a rebuilt page through the carry, the other reports a pending edit together
// with the same save action the button runs. The address passes through normalisation and a
// question about plain http before it is stored, and its outcome appears in a message line that
// other cards can use too. The callbacks hold the configuration by plain pointer, so it must
// outlive the cards.
constexpr float kMessageTextSize = 13;

const QString kPlainHttpTitle = QStringLiteral("Unencrypted address");
const QString kPlainHttpQuestion = QStringLiteral(
    "%1 is reached over plain http: your collection key would travel unencrypted, and anyone on the "
    "way could read it. Use this address anyway?");

// Whether a request to `url` would cross a network without encryption: plain http to anything
// but this computer.
bool SendsKeyInTheClear(const QString& url) {
  // QUrl lowercases the scheme and gives an IPv6 host without its brackets, so the plain
  // comparisons here and in IsLoopbackHost match.
  const QUrl parsed(url);
  return parsed.scheme() == QStringLiteral("http") && !IsLoopbackHost(parsed.host());
}

}  // namespace

namespace {

// A confirmation stays this long, then fades out; a problem stays until the next message.
constexpr std::chrono::milliseconds kConfirmationShown{4000};
constexpr std::chrono::milliseconds kConfirmationFade{600};
// ShowCardMessage finds a running fade among the message's children by this name.
constexpr char kMessageFadeName[] = "CardMessageFade";

// Runs one animation over the waiting time and the fade together, 4600 ms in all. It is made with
// the message as its parent, which is where ShowCardMessage looks for it.
void fadeOut(canvas::TextObject* message) {
  auto* fade = new canvas::Animation(
      kConfirmationShown + kConfirmationFade,
      [message, color = message->Color()](double progress) {
        // Progress 0.5 is 2300 ms, still within the wait, so the clamp keeps `left` at 1. At 4300
        // ms, 300 of the 600 fading milliseconds have passed and `left` is 0.5.
        const double elapsed = progress * static_cast<double>((kConfirmationShown + kConfirmationFade).count());
        const double left = 1 - std::clamp((elapsed - kConfirmationShown.count()) / kConfirmationFade.count(), 0.0, 1.0);
        // Each step scales the alpha of the colour captured at the start; scaling the message's
        // current colour would compound the fading.
        QColor faded = color;
        faded.setAlphaF(static_cast<float>(color.alphaF() * left));
        message->SetColor(faded);
      },
      message);
  fade->setObjectName(QString::fromLatin1(kMessageFadeName));
  fade->SetOnFinished([message] { message->SetText(QString()); });
  fade->Start();
}

}  // namespace

canvas::TextObject* NewCardMessage() {
  auto* message = new canvas::TextObject(QString(), theme::ThemeColor(nullptr, theme::ColorNameError));
  message->SetTextSize(kMessageTextSize);
  return message;
}

// Shows `text` in the named theme colour. The order matters: the old fade goes first, and a new
// one starts last because it captures the colour set here.
void ShowCardMessage(canvas::TextObject* message, const QString& text, const char* colorName, MessageStays stays) {
  if (!message) return;
  // A new message replaces the one on show, fading or not.
  for (QObject* fade : message->findChildren<QObject*>(QString::fromLatin1(kMessageFadeName), Qt::FindDirectChildrenOnly)) {
    // Deleted at once, since a fade left running would recolour the new text and finally empty it.
    delete fade;
  }
  message->SetText(text);
  message->SetColor(theme::ThemeColor(message, colorName));
  message->Refresh();
  if (stays == MessageStays::AWhile && !text.isEmpty()) fadeOut(message);
}

// Judges the host by its spelling alone, without a name lookup. It expects a bare host, with no
// port or brackets.
bool IsLoopbackHost(const QString& host) {
  const QString lower = host.toLower();
  // The leading dot in the suffix keeps a name such as "notlocalhost" from matching.
  if (lower == QStringLiteral("localhost") || lower.endsWith(QStringLiteral(".localhost"))) return true;
  if (lower == QStringLiteral("::1")) return true;
  // 127.0.0.0/8, written as four decimal numbers.
  const QStringList parts = lower.split(QLatin1Char('.'));
  // Short forms such as "127.1" have fewer than four parts and count as remote.
  if (parts.size() != 4 || parts[0] != QStringLiteral("127")) return false;
  for (const QString& part : parts) {
    bool number = false;
    if (part.toUInt(&number) > 255 || !number) return false;
  }
  return true;
}

// Accepts only an absolute address with a host; the result is the form that apiCard compares with
// the stored address.
std::optional<std::string> NormalisedApiUrl(const QString& text) {
  const std::string utf8 = text.toStdString();
  if (!config::ParsesAsURL(utf8)) return std::nullopt;
  // Tolerant mode escapes what needs escaping (a space in the path) instead of refusing it;
  // the syntax check above has already turned away what a strict parser would.
  const QUrl url(text, QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return std::nullopt;
  return url.toString(QUrl::FullyEncoded | QUrl::StripTrailingSlash).toStdString();
}

components::Card* apiCard(const WindowSignature& s) {
  auto* entry = new QLineEdit;
  components::AddKeyboardFocusRing(entry);
  entry->setText(QString::fromStdString(s.Config->Workspace.Api));

  canvas::TextObject* message = NewCardMessage();

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  QPointer<QLineEdit> guardedEntry = entry;
  // True when the address in the entry is the one in use afterwards and the file holds it.
  auto save = [config, window, entry = guardedEntry, message = QPointer<canvas::TextObject>(message)] {
    // With the card gone there is nothing left to save, which counts as success.
    if (!entry || !message) return true;
    auto show = [&message](const QString& text, const char* color) {
      // This compares pointers, not characters, so an error has to be shown with the theme
      // constant itself. The result doubles as the return value of `save`.
      const bool fine = color != theme::ColorNameError;
      ShowCardMessage(message, text, color, fine ? MessageStays::AWhile : MessageStays::UntilReplaced);
      return fine;
    };
    std::optional<std::string> api = NormalisedApiUrl(entry->text());
    if (!api) return show(QStringLiteral("Invalid URL"), theme::ColorNameError);
    const QString url = QString::fromStdString(*api);
    // The question comes before the comparison with the stored address, so saving an unchanged
    // plain http address asks again.
    if (SendsKeyInTheClear(url) &&
        !Confirm(window, kPlainHttpTitle, kPlainHttpQuestion.arg(QUrl(url).host()), QStringLiteral("Use http"))) {
      return show(QStringLiteral("Not saved: use an https address"), theme::ColorNameError);
    }
    if (*api == config->Workspace.Api) {
      // The typed text may differ from the stored form, for example by a trailing slash. Showing
      // the stored form stops unsavedAddress from reporting an edit.
      entry->setText(url);
      return show(NoChangesText(), theme::ColorNameForeground2);
    }
    config->Workspace.Api = *api;  // in use at once, also when the file cannot be written
    const SettingsSaveResult saved = SaveSettings(*config);
    if (!saved.Saved) {
      // The card is too narrow for a path: the toast names it.
      components::ShowToast(saved.Message, window);
      return show(QStringLiteral("Not saved: ") + saved.Reason, theme::ColorNameError);
    }
    return show(saved.Message.isEmpty() ? QStringLiteral("Changes saved")
                                        : QStringLiteral("Changes saved. ") + saved.Message,
                theme::ColorNameSuccess);
  };
  auto* saveButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig, save);

  // A carried address replaces the saved one set above, so an unsaved edit survives a rebuild of
  // the page.
  if (s.Carry && s.Carry->ApiAddress) entry->setText(*s.Carry->ApiAddress);
  const QString caption = QStringLiteral("API address");
  entry->setAccessibleName(caption);
  const float captionColumn = CaptionColumnWidth({caption});
  QWidget* form = layout::NewVBox({
      layout::NewFixedHSplit(captionColumn, genericLabel(caption), entry),
      layout::NewFixedHSplit(captionColumn, genericLabel(QString()), message),
      layout::NewTrailingSplit(genericLabel(QString()), saveButton),
  });
  // The entry shows the address as stored; anything else typed there is not saved yet.
  auto unsavedAddress = [config, guardedEntry]() -> std::optional<QString> {
    // Compares the raw text, without normalising it, so even an extra trailing slash counts as
    // unsaved.
    if (!guardedEntry || guardedEntry->text().toStdString() == config->Workspace.Api) return std::nullopt;
    return guardedEntry->text();
  };
  // Assigns nullopt too, which clears an address carried earlier once nothing is unsaved.
  TrackCarry(form, [unsavedAddress](SettingsCarry& carry) { carry.ApiAddress = unsavedAddress(); });
  TrackPendingEdit(form, {[unsavedAddress] { return unsavedAddress().has_value(); }, save});
  return components::NewCard(QStringLiteral("Networking"),
                             QStringLiteral("The service's API address; your key is sent there."),
                             form, s.GlasPaneConfig, nullptr);
}

components::Card* updateCard(const WindowSignature& s) {
  auto* check = new QCheckBox(QStringLiteral("Check for app updates"));
  components::AddKeyboardFocusRing(check);
  // The carried choice is an optional, tested here for presence: a carried "off" still wins over a
  // saved "on".
  check->setChecked(s.Carry && s.Carry->CheckUpdates ? *s.Carry->CheckUpdates : s.Config->Workspace.CheckAppUpdates);

  config::Configuration* config = s.Config;
  QPointer<QWidget> window = s.AppWindow;
  QPointer<QCheckBox> guarded = check;
  // Ticking the box changes nothing in the configuration until this runs, from the button or
  // through the pending edit.
  auto save = [config, window, guarded] {
    if (!guarded) return true;
    if (guarded->isChecked() == config->Workspace.CheckAppUpdates) {
      components::ShowToast(NoChangesText(), window);
      return true;
    }
    config->Workspace.CheckAppUpdates = guarded->isChecked();
    return SaveSettingsWithToast(*config, QStringLiteral("Update preferences saved"), window);
  };
  auto* saveButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Save"), theme::StockIcon(theme::IconNameDocumentSave), s.GlasPaneConfig, save);
  QWidget* form = layout::NewVBox({check, layout::NewTrailingSplit(genericLabel(QString()), saveButton)});
  // Serves both hooks below, so what is carried and what counts as pending cannot disagree.
  auto unsavedChoice = [config, guarded]() -> std::optional<bool> {
    if (!guarded || guarded->isChecked() == config->Workspace.CheckAppUpdates) return std::nullopt;
    return guarded->isChecked();
  };
  TrackCarry(form, [unsavedChoice](SettingsCarry& carry) { carry.CheckUpdates = unsavedChoice(); });
  TrackPendingEdit(form, {[unsavedChoice] { return unsavedChoice().has_value(); }, save});

  return components::NewCard(QStringLiteral("Updates"),
                             QStringLiteral("Change whether the app seeks updates upon startup."), form,
                             s.GlasPaneConfig, nullptr);
}

}  // namespace mirolt::views
