#pragma once

#include "ui/views/window_signature.h"
#include "ui/glass_pane/config.h"

#include <QScrollArea>
#include <QSize>

#include <vector>

#include <vector>

namespace mirolt::components {
class Card;
}

namespace mirolt::views {

inline constexpr float aboutFormLabelWidth = 120;        // label column of the credit rows
inline constexpr QSize kAboutAnimationCell{55, 60};      // the contact animation's size

// Texts supplied with the release.
inline constexpr char kAboutContactEmail[] = "contact@mirolt.net";
inline constexpr char kAboutLegalNotice[] = "© 2026 Mirolt Viewer, the Mirolt developers";

class AvailableUpdate;

// The about page: the "About" card beside the "Background images" credits, and the
// "Shortcuts" card under them (one card under another in a narrow window), in a vertically scrolling container whose glass follows every
// scroll step. Reads only the glass configuration and, when given, the update check's answer;
// every call makes a new page.
QScrollArea* AboutView(const WindowSignature& s, AvailableUpdate* update = nullptr);

// Greeting, contact animation and address, the version block, the newer version with a link to
// the download page once `update` knows one, and the legal notice.
components::Card* aboutCard(const glass::GlassPaneConfigPtr& gpc, AvailableUpdate* update = nullptr);
// One row per photographer: the backgrounds they took and the credit, wrapping, with Copy in its
// context menu.
components::Card* backgroundAboutCard(const glass::GlassPaneConfigPtr& gpc);

// One keyboard shortcut as the about page lists it.
struct ShortcutRow {
  const char* Keys;
  const char* Action;
};
// Every key the window answers to.
const std::vector<ShortcutRow>& KeyboardShortcuts();
// The keyboard shortcuts, one row each.
components::Card* ShortcutCard(const glass::GlassPaneConfigPtr& gpc);

}  // namespace mirolt::views
