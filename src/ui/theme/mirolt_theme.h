#pragma once

#include "ui/theme/theme.h"

namespace mirolt::theme {

// The application theme: ten colour roles in a dark and a light palette and five icon
// overrides; everything else falls through to the default theme with the same arguments.
class MiroltTheme : public Theme {
 public:
  QColor Color(const QString& name, Variant variant) const override;
  QFont Font(const TextStyle& style) const override;
  Resource Icon(const QString& name) const override;
  float Size(const QString& name) const override;
};

}  // namespace mirolt::theme
