/*
 * Collects the visible texts of a page and provides the world it lives in: a temporary working
 * directory, configuration, domain and window, joined in one signature.
 */
#include "views/all_artists_fixtures.h"

#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/clickable_label.h"
#include "ui/theme/theme.h"


#include <fstream>
#include <sstream>

namespace mirolt::views::artiststest {

QStringList TextsIn(const QWidget* widget) {
  QStringList texts;
  for (auto* child : widget->findChildren<QWidget*>()) {
    // Visibility is judged relative to the given widget, so a child of a hidden panel is skipped,
    // while the widget itself need not be on show.
    if (!child->isVisibleTo(widget)) continue;  // hidden: not drawn
    auto* text = dynamic_cast<canvas::TextObject*>(child);
    // A button's caption is counted once, as the button's text.
    if (text && dynamic_cast<components::AeroButton*>(text->parentWidget()) == nullptr) texts << text->Text();
    if (auto* button = dynamic_cast<components::AeroButton*>(child)) texts << button->Text();
    if (auto* label = dynamic_cast<components::ClickableLabel*>(child)) texts << label->Text();
  }
  return texts;
}

PageWorld::PageWorld(collection::CollectionState state)
    : previousDir(std::filesystem::current_path()),
      config(config::Load(dir.filePath(QStringLiteral("config.toml")).toStdString()).Config),
      domain(collection::NewAlbumCollection(state)),
      signature{domain, glass.gpc, &config, glass.window} {
  // Comes after previousDir has been recorded, which the destructor relies on to return.
  std::filesystem::current_path(dir.path().toStdString());
}

PageWorld::~PageWorld() { std::filesystem::current_path(previousDir); }

// Reads the file afresh on each call; one that cannot be opened gives an empty string.
std::string PageWorld::ConfigFileText() const {
  std::ifstream file(config.ConfigFileLocation());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace mirolt::views::artiststest
