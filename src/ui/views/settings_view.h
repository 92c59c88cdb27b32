#pragma once

#include "ui/views/window_signature.h"

#include <QScrollArea>

namespace mirolt::views {

// Vertical gap between the information card and the first row, and between the two rows.
inline constexpr float kSettingsRowGap = 8;

// The settings page: the information card, the "Collection" card, then the "Networking" and
// "Updates" cards side by side, then "Appearance" and "Background" (each pair sharing the width
// evenly, or one under the other in a narrow window), in a vertically scrolling container whose
// glass follows every scroll step. Every call makes a new page; changes are saved to the
// configuration file at once and take effect at the next start.
QScrollArea* SettingsView(const WindowSignature& s);

}  // namespace mirolt::views
