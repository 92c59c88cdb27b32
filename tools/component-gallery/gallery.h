#pragma once

#include "ui/glass_pane/config.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace mirolt::gallery {

// What a section builds its widgets from: the glass configuration over the gallery's
// background, as the window gives it to every page.
struct Context {
  glass::GlassPaneConfigPtr gpc;
};

// One picture of the gallery: `build` returns the content laid over the background of a
// window of `size` units. `settle`, if set, runs once the window is shown and laid out (to
// hover or press something) before the picture is taken.
struct Section {
  QString name;
  QSize size;
  std::function<QWidget*(const Context&)> build;
  std::function<void(QWidget* content)> settle;
};

// Sections register themselves from their own files:
//   static const bool registered = RegisterSection({...});
bool RegisterSection(Section section);

// Lets queued work and running animations finish (a little more than a fade).
void Settle(int ms = 250);

}  // namespace mirolt::gallery
