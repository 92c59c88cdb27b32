#pragma once

#include "ui/views/window_signature.h"
#include "ui/glass_pane/config.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace mirolt::components {
class Card;
class TextLabel;
}  // namespace mirolt::components

namespace mirolt::views {

// The five cards of the settings page, each built fresh for every page. They read the
// configuration at build time and write single fields of it, saving the whole file at once.

// What the page is about and that changes need a restart, then `notice` when it is not empty.
components::Card* infoCard(const glass::GlassPaneConfigPtr& gpc, const QString& notice);
// "Networking": the service's API address with its Save button and message. A plain http
// address that leaves this computer is saved only once the user has confirmed it.
components::Card* apiCard(const WindowSignature& s);
// "Updates": whether the update check runs at start.
components::Card* updateCard(const WindowSignature& s);
// "Appearance": theme variant and the glass and scale sliders, with Save and Reset.
components::Card* visualCard(const WindowSignature& s);
// "Background": thumbnails of the built-in photographs, filled in by a background task. Once the
// page is built, `tabRoot` (when given) names its root, whose Tab order the arriving tiles are
// chained into.
components::Card* backgroundImageCard(const WindowSignature& s, std::shared_ptr<QPointer<QWidget>> tabRoot = {});

// A form row's caption: bold, word-wrapped, leading.
components::TextLabel* genericLabel(const QString& v);

// The text stored as the API base URL for what the user typed: an absolute URL with a scheme
// and a host, in its normalised form (lower-case scheme and host, escapes where needed, no
// trailing slash, since request paths are appended to it). std::nullopt for anything else.
std::optional<std::string> NormalisedApiUrl(const QString& text);

// Whether `host` (as a URL gives it) names this computer: localhost or 127.x.x.x or ::1.
bool IsLoopbackHost(const QString& host);

}  // namespace mirolt::views
