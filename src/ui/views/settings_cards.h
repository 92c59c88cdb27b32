#pragma once

#include "ui/views/window_signature.h"
#include "ui/glass_pane/config.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::components {
class Card;
class TextLabel;
}  // namespace mirolt::components

namespace mirolt::views {

// The five cards of the settings page, each built fresh for every page. They read the
// configuration at build time and write single fields of it, saving the whole file at once.

// What the page is about and when changes show (at once where the window shows looks live, else
// after a restart), then what it says about a configuration file that could not be used.
components::Card* infoCard(const WindowSignature& s);
// "Collection": the collection key (masked until Show), "Open collection file…", "Download
// again", "Disconnect" and Save for the key.
components::Card* collectionCard(const WindowSignature& s);
// "Networking": the service's API address with its Save button and message. A plain http
// address that leaves this computer is saved only once the user has confirmed it.
components::Card* apiCard(const WindowSignature& s);
// "Updates": whether the update check runs at start.
components::Card* updateCard(const WindowSignature& s);
// The look a settings page shows before it is saved, shared by its Appearance and Background
// cards so that either applies the whole look to the window at once.
struct LookDraft;
std::shared_ptr<LookDraft> NewLookDraft();

// "Appearance": theme variant and the glass and scale sliders, with Save and Reset. Each change
// is handed to the window's ApplyLook at once, where it has one; a saved change it cannot show
// (always the scale) waits for a restart, which the card then offers ("Restart now").
components::Card* visualCard(const WindowSignature& s, std::shared_ptr<LookDraft> draft = {});
// "Background": thumbnails of the built-in photographs, filled in by a background task, the
// chosen one marked; a tap chooses (and hands the look to ApplyLook) and Save keeps it. Once the page is
// built, `tabRoot` (when given) names its root, whose Tab order the arriving tiles are chained
// into.
components::Card* backgroundImageCard(const WindowSignature& s, std::shared_ptr<QPointer<QWidget>> tabRoot = {},
                                      std::shared_ptr<LookDraft> draft = {});

// Where the settings are written, as the introduction names it: the configuration file's full
// path (the -config path, or config.toml in the folder the app started in).
QString SettingsFileName(const config::Configuration& config);

// A form row's caption: bold, on one line, leading.
components::TextLabel* genericLabel(const QString& v);
// The width of a form's caption column: the widest of its captions, so none of them breaks
// inside its name.
float CaptionColumnWidth(const QStringList& captions);

// A card's message line under its form, empty at first.
canvas::TextObject* NewCardMessage();
// How long a card's message stays: a confirmation fades out after a few seconds, a problem stays
// until the next message.
enum class MessageStays { UntilReplaced, AWhile };
// Shows `text` in the message line in the theme colour `colorName`, replacing the one on show.
void ShowCardMessage(canvas::TextObject* message, const QString& text, const char* colorName,
                     MessageStays stays = MessageStays::UntilReplaced);

// The text stored as the API base URL for what the user typed: an absolute URL with a scheme
// and a host, in its normalised form (lower-case scheme and host, escapes where needed, no
// trailing slash, since request paths are appended to it). std::nullopt for anything else.
std::optional<std::string> NormalisedApiUrl(const QString& text);

// Whether `host` (as a URL gives it) names this computer: localhost or 127.x.x.x or ::1.
bool IsLoopbackHost(const QString& host);

}  // namespace mirolt::views
