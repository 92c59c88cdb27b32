#pragma once

#include "ui/views/window_signature.h"
#include "ui/glass_pane/config.h"

#include <QScrollArea>
#include <QSize>

namespace mirolt::components {
class Card;
}

namespace mirolt::views {

inline constexpr float aboutFormLabelWidth = 120;        // label column of the credit rows
inline constexpr QSize kAboutAnimationCell{55, 60};      // the contact animation's size

// Texts supplied with the release.
inline constexpr char kAboutContactEmail[] = "contact@mirolt.net";
inline constexpr char kAboutLegalNotice[] = "© 2026 Mirolt Viewer, the Mirolt developers";

// The about page: the "About" card beside the "Background images" credits, and the
// "Shortcuts" card under them, in a vertically scrolling container whose glass follows every
// scroll step. Reads only the glass configuration; every call makes a new page.
QScrollArea* AboutView(const WindowSignature& s);

// Greeting, contact animation and address, the version block and the legal notice.
components::Card* aboutCard(const glass::GlassPaneConfigPtr& gpc);
// One row per photographer: the backgrounds they took and a selectable credit.
components::Card* backgroundAboutCard(const glass::GlassPaneConfigPtr& gpc);
// The keyboard shortcuts.
components::Card* ShortcutCard(const glass::GlassPaneConfigPtr& gpc);

}  // namespace mirolt::views
